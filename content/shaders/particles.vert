#version 430 core
// Camera-facing quads (particles): corners already turned to the viewer, placed by the model matrix.
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform mat4 tb_ObjectToWorld;
uniform mat4 tb_MatrixVP;

out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = tb_MatrixVP * tb_ObjectToWorld * vec4(a_position, 1.0);
}
