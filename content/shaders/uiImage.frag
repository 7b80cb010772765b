#version 430 core
// UI images: "_Color" (sRGB, alpha with the group opacity) times "_MainTex" (white when unset), unlit,
// cut to "_ClipRect" (frame pixels: min x, min y, max x, max y) where a mask above clips it.
// The frame stores sRGB and blends in linear light, so the colour is made linear here.
#pragma default _Color 1 1 1 1
#pragma default _ClipRect -1e9 -1e9 1e9 1e9
precision highp float;
precision highp sampler2D;

in vec2 v_uv;

uniform vec4 _Color;
uniform vec4 _ClipRect;
uniform sampler2D _MainTex;

out vec4 fragColor;

vec3 ToLinear(vec3 srgb) {
    vec3 c = clamp(srgb, 0.0, 1.0);
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

void main() {
    vec2 pixel = gl_FragCoord.xy;
    if (pixel.x < _ClipRect.x || pixel.y < _ClipRect.y || pixel.x >= _ClipRect.z || pixel.y >= _ClipRect.w)
        discard;
    vec4 color = _Color * texture(_MainTex, v_uv);
    fragColor = vec4(ToLinear(color.rgb), clamp(color.a, 0.0, 1.0));
}
