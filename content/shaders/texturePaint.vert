#version 430 core
// The mesh laid out in its own texture space: every fragment is one texel of the target texture and
// knows the world position of the surface point it stands for.
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;

uniform mat4 tb_ObjectToWorld;

out vec3 v_worldPos;

void main() {
    v_worldPos = (tb_ObjectToWorld * vec4(a_position, 1.0)).xyz;
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
