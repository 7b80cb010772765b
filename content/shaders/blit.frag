#version 430 core
#pragma vertex fullscreen
// The plain copy of a full-texture pass without a material.
precision highp float;
precision highp sampler2D;

in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_uv);
}
