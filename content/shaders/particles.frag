#version 430 core
// Particles: the vertex colour (sRGB, as authored) times "_MainTex", unlit. With "_SoftRound" at 1
// (no texture given) the quad is a soft round sprite: a full core that fades out towards the rim.
// "_ClipRect" (frame pixels: min x, min y, max x, max y) cuts a canvas effect to the masks above it.
#pragma default _SoftRound 1
#pragma default _ClipRect -1e9 -1e9 1e9 1e9
precision highp float;
precision highp sampler2D;

in vec2 v_uv;
in vec4 v_color;

uniform sampler2D _MainTex;
uniform float _SoftRound;
uniform vec4 _ClipRect;

out vec4 fragColor;

vec3 ToLinear(vec3 srgb) {
    vec3 c = clamp(srgb, 0.0, 1.0);
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

float SoftRound(vec2 uv) {
    float r = length(uv * 2.0 - 1.0);
    return 1.0 - smoothstep(0.35, 1.0, r);
}

void main() {
    vec2 pixel = gl_FragCoord.xy;
    if (pixel.x < _ClipRect.x || pixel.y < _ClipRect.y || pixel.x >= _ClipRect.z || pixel.y >= _ClipRect.w)
        discard;
    vec4 color = v_color * texture(_MainTex, v_uv);
    color.a *= mix(1.0, SoftRound(v_uv), _SoftRound);
    fragColor = vec4(ToLinear(color.rgb), clamp(color.a, 0.0, 1.0));
}
