#version 430 core
// Counts the texels of "image" that match "reference": every channel within half an 8-bit step.
// Dispatched as width / 8 by height / 8 groups; the host zeroes the counter first.
#pragma kernel CSMain
precision highp float;
precision highp sampler2D;

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

uniform sampler2D image;
uniform vec4 reference;
layout(std430, binding = 0) buffer compute_buffer {
    uint matches;
};

const float kTolerance = 0.5 / 255.0;

void main() {
    vec4 texel = texelFetch(image, ivec2(gl_GlobalInvocationID.xy), 0);
    if (all(lessThanEqual(abs(texel - reference), vec4(kTolerance)))) atomicAdd(matches, 1u);
}
