#version 430 core
#pragma vertex particles
// A metaball particle: its colour (sRGB, as authored) with a smooth field, full over its core and
// falling to nothing at the quad's rim. Drawn into the metaball target, where the fields of
// neighbours melt together before the composite cuts them at its threshold.
precision highp float;

in vec2 v_uv;
in vec4 v_color;

out vec4 fragColor;

vec3 ToLinear(vec3 srgb) {
    vec3 c = clamp(srgb, 0.0, 1.0);
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

void main() {
    float r = length(v_uv * 2.0 - 1.0);
    float field = 1.0 - smoothstep(0.2, 1.0, r);
    fragColor = vec4(ToLinear(v_color.rgb), clamp(v_color.a * field, 0.0, 1.0));
}
