#version 430 core
#pragma vertex fullscreen
// One pass of the metaball blur: the mean of four diagonal taps "_BlurOffset" (texture coordinates)
// away, which the linear filter turns into sixteen texels.
precision highp float;
precision highp sampler2D;

in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _BlurOffset;
out vec4 fragColor;

void main() {
    vec2 d = _BlurOffset.xy;
    fragColor = 0.25 * (texture(_MainTex, v_uv + vec2(-d.x, -d.y)) + texture(_MainTex, v_uv + vec2(d.x, -d.y)) +
                        texture(_MainTex, v_uv + vec2(-d.x, d.y)) + texture(_MainTex, v_uv + d));
}
