#version 430 core
// Meshes seen by a camera: world position, normal and texture coordinate for the lighting.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;

uniform mat4 tb_ObjectToWorld;
uniform mat3 tb_NormalMatrix;
uniform mat4 tb_MatrixVP;

out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;

void main() {
    vec4 world = tb_ObjectToWorld * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = tb_NormalMatrix * a_normal;
    v_uv = a_uv;
    gl_Position = tb_MatrixVP * world;
}
