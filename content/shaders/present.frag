#version 430 core
#pragma vertex fullscreen
// The frame shown in a window that does not encode sRGB (OpenGL ES, WebGL): the frame reads in linear
// light, as sRGB textures do, and is encoded here, so the window receives the frame's own bytes.
precision highp float;
precision highp sampler2D;

in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 fragColor;

vec3 ToSrgb(vec3 linear) {
    vec3 c = clamp(linear, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

void main() {
    vec4 frame = texture(_MainTex, v_uv);
    fragColor = vec4(ToSrgb(frame.rgb), frame.a);
}
