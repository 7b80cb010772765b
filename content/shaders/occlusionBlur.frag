#version 430 core
// One direction of the occlusion map's Gaussian blur: nine taps "_BlurStep" apart (texture units).
#pragma vertex fullscreen
precision highp float;
precision highp sampler2D;

in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _BlurStep;
out vec4 fragColor;

const float kWeights[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);

void main() {
    float sum = texture(_MainTex, v_uv).r * kWeights[0];
    for (int i = 1; i < 5; ++i) {
        vec2 offset = _BlurStep.xy * float(i);
        sum += (texture(_MainTex, v_uv + offset).r + texture(_MainTex, v_uv - offset).r) * kWeights[i];
    }
    fragColor = vec4(sum, sum, sum, 1.0);
}
