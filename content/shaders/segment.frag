#version 430 core
// A picture segment: its own look ("_BaseColor" times "_MainTex"), with the paint of "_MaskTexture"
// laid over it and lit like the rest of the scene. The mask holds paint premultiplied by its cover
// (strokes blend from transparent black), so cover a shows paint.rgb over (1 - a) of the base.
#pragma vertex lit
#pragma default _BaseColor 1 1 1 1
#pragma default _MaskTexture black
precision highp float;
precision highp sampler2D;

in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;

uniform vec4 _BaseColor;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTexture;
uniform vec3 tb_CameraPosition;
uniform vec3 tb_LightDirection;
uniform vec3 tb_LightColor;
uniform vec3 tb_AmbientSky;
uniform vec3 tb_AmbientGround;

out vec4 fragColor;

vec3 ToLinear(vec3 srgb) {
    vec3 c = clamp(srgb, 0.0, 1.0);
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

vec3 Shade(vec3 albedo) {
    vec3 n = normalize(v_normal);
    vec3 toLight = -normalize(tb_LightDirection);
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 ambient = mix(tb_AmbientGround, tb_AmbientSky, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(tb_CameraPosition - v_worldPos);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), 48.0) * 0.08 : 0.0;
    return albedo * (ambient + tb_LightColor * diffuse) + tb_LightColor * highlight;
}

void main() {
    vec3 base = (_BaseColor * texture(_MainTex, v_uv)).rgb;
    vec4 paint = texture(_MaskTexture, v_uv);
    vec3 albedo = base * (1.0 - clamp(paint.a, 0.0, 1.0)) + paint.rgb;
    fragColor = vec4(Shade(ToLinear(albedo)), 1.0);
}
