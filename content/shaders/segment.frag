#version 430 core
// A picture segment. Unpainted it is paper in a calm light grey ("_PaperGrey", sRGB) that keeps
// "_PaperHint" of the hue of its own look ("_BaseColor" times "_MainTex"); the paint of "_MaskTexture"
// lies over it in clean colours, and both take the scene's light (see lighting.glsl). The mask holds
// paint premultiplied by its cover (strokes blend from transparent black), so cover a shows paint.rgb
// over (1 - a) of the paper.
#pragma vertex lit
#pragma default _BaseColor 1 1 1 1
#pragma default _MaskTexture black
#pragma default _PaperGrey 0.86
#pragma default _PaperHint 0.2
precision highp float;
precision highp sampler2D;

in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;

uniform vec4 _BaseColor;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTexture;
uniform float _PaperGrey;
uniform float _PaperHint;

out vec4 fragColor;

#pragma include lighting.glsl

float Luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }

void main() {
    vec3 base = (_BaseColor * texture(_MainTex, v_uv)).rgb;
    vec3 paper = clamp(vec3(_PaperGrey) + (base - Luma(base)) * _PaperHint, 0.0, 1.0);
    vec4 paint = texture(_MaskTexture, v_uv);
    float cover = clamp(paint.a, 0.0, 1.0);
    vec3 albedo = ToLinear(paper) * (1.0 - cover) + ToLinear(paint.rgb / max(cover, 1e-3)) * cover;
    fragColor = vec4(Shade(albedo, v_worldPos, v_normal, 0.12), 1.0);
}
