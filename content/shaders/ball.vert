#version 430 core
// The ball: its mesh grown about its centre by "_ValueSize", so its look can swell and shrink while
// its collider stays as it is.
#pragma default _ValueSize 1
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;

uniform mat4 tb_ObjectToWorld;
uniform mat3 tb_NormalMatrix;
uniform mat4 tb_MatrixVP;
uniform float _ValueSize;

out vec3 v_worldPos;
out vec3 v_normal;

void main() {
    vec4 world = tb_ObjectToWorld * vec4(a_position * _ValueSize, 1.0);
    v_worldPos = world.xyz;
    v_normal = tb_NormalMatrix * a_normal;
    gl_Position = tb_MatrixVP * world;
}
