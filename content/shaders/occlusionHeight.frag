#version 430 core
// The occlusion map's heights: each surface seen from above writes its height over the map's floor, 0
// to 1, and blending keeps the highest.
#pragma vertex lit
precision highp float;

in vec3 v_worldPos;

uniform mat4 tb_WorldToOcclusion;

out vec4 fragColor;

void main() {
    float height = clamp((tb_WorldToOcclusion * vec4(v_worldPos, 1.0)).z, 0.0, 1.0);
    fragColor = vec4(height, height, height, 1.0);
}
