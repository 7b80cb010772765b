#version 430 core
// The standard look: "_BaseColor" times "_MainTex" (white when unset) in the scene's light (see
// lighting.glsl). Colours are authored in sRGB and lit in linear light.
#pragma default _BaseColor 1 1 1 1
precision highp float;
precision highp sampler2D;

in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;

uniform vec4 _BaseColor;
uniform sampler2D _MainTex;

out vec4 fragColor;

#pragma include lighting.glsl

void main() {
    vec4 base = _BaseColor * texture(_MainTex, v_uv);
    fragColor = vec4(Shade(ToLinear(base.rgb), v_worldPos, v_normal, 0.08), base.a);
}
