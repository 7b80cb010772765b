#version 430 core
// One brush stamp of the texture painter kit: "_MainTex" (a copy of the splat map, same size as the
// target) with "_Color" laid on by "_Strength" within "_Size" texels of the texture coordinate
// "_Coordinates".xy, with a one-texel soft edge.
#pragma vertex fullscreen
#pragma default _Size 16
#pragma default _Strength 1
#pragma default _Color 1 1 1 1
precision highp float;
precision highp sampler2D;

uniform sampler2D _MainTex;
uniform vec4 _Coordinates;
uniform float _Size;
uniform float _Strength;
uniform vec4 _Color;

out vec4 fragColor;

void main() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    vec4 source = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    float distanceInTexels = distance(gl_FragCoord.xy, _Coordinates.xy * size);
    float cover = clamp(_Size - distanceInTexels + 0.5, 0.0, 1.0);
    fragColor = mix(source, _Color, cover * clamp(_Strength, 0.0, 1.0));
}
