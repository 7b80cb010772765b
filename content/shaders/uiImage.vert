#version 430 core
// UI images: vertices in the object's local space, placed by its transform (screen pixels on an
// overlay canvas) and projected onto the frame.
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;

uniform mat4 tb_ObjectToWorld;
uniform mat4 tb_MatrixVP;

out vec2 v_uv;

void main() {
    v_uv = a_uv;
    gl_Position = tb_MatrixVP * tb_ObjectToWorld * vec4(a_position, 1.0);
}
