#version 430 core
// A picture segment. Unpainted it is paper with soft diagonal stripes of the colour it waits for
// ("_HintColor", sRGB): "_StripeShare" of it in the stripes, "_HintShare" between them, "_RimShare"
// on the rounded edge and the walls, so that the shape's outline shows in its own colour and its
// paint, solid, never looks like it. Three things must hold for every colour: the shape stands apart
// from the board, its paint changes it, and it tells itself from the other colours. So the paper keeps
// "_PaperGap" of luma from the colour: it goes lighter (up to "_PaperTop") over darker colours, and
// darker under pale greys and white, whose paint would not show on it otherwise; and between the
// stripes it never falls below the luma "_HintFloor", which lies above the board's, so that colours
// near the board's own stay apart from it. "_Mark" (0..1) brings up to "_MarkShare" of the colour
// itself into all of it: the shape to paint now. The paint of "_MaskTexture" lies over the paper in
// clean colours, and both take the scene's light (see lighting.glsl). The mask holds paint
// premultiplied by its cover (strokes blend from transparent black), so cover a shows paint.rgb over
// (1 - a) of the paper.
#pragma vertex lit
#pragma default _HintColor 1 1 1 1
#pragma default _MaskTexture black
#pragma default _PaperWhite 0.88 0.87 0.86 1
#pragma default _HintShare 0.25
#pragma default _StripeShare 0.7
#pragma default _StripesPerUnit 3.2
#pragma default _StripeWidth 0.5
#pragma default _MarkShare 0.8
#pragma default _RimShare 0.75
#pragma default _HintFloor 0.85
#pragma default _PaperGap 0.26
#pragma default _PaperTop 0.95
#pragma default _Mark 0
precision highp float;
precision highp sampler2D;

in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;

uniform vec4 _HintColor;
uniform sampler2D _MaskTexture;
uniform vec4 _PaperWhite;
uniform float _HintShare;
uniform float _StripeShare;
uniform float _StripesPerUnit;
uniform float _StripeWidth;
uniform float _MarkShare;
uniform float _RimShare;
uniform float _HintFloor;
uniform float _PaperGap;
uniform float _PaperTop;
uniform float _Mark;

out vec4 fragColor;

#pragma include lighting.glsl

float Luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }

// 1 on a stripe, 0 between them, smoothed over a pixel across its edges.
float Stripe(vec3 world) {
    float t = (world.x + world.z) * _StripesPerUnit;
    float across = abs(fract(t) - 0.5) * 2.0;
    float edge = fwidth(t) * 2.0;
    return 1.0 - smoothstep(_StripeWidth - edge, _StripeWidth + edge, across);
}

// The unpainted surface, sRGB. The paper keeps a gap of luma from the colour (below pale colours, above
// the rest), so that the paint shows on it; moved in luma alone, it keeps its hue.
vec3 Paper(vec3 world, vec3 normal) {
    vec3 hint = _HintColor.rgb;
    float colour = Luma(hint), plain = Luma(_PaperWhite.rgb);
    bool pale = colour > plain - _PaperGap * 0.5;
    // Pale colours of their own hue (cream, yellow) show on the paper by it.
    float grey = 1.0 - smoothstep(0.05, 0.3, max(hint.r, max(hint.g, hint.b)) - min(hint.r, min(hint.g, hint.b)));
    float shift = pale ? min(colour - _PaperGap - plain, 0.0) * grey
                       : max(min(colour + _PaperGap, _PaperTop) - plain, 0.0);
    vec3 paper = _PaperWhite.rgb + shift;
    vec3 between = mix(paper, hint, _HintShare);
    if (!pale) between += max(_HintFloor - Luma(between), 0.0);
    vec3 wash = mix(between, mix(paper, hint, _StripeShare), Stripe(world));
    wash = mix(wash, hint, _Mark * _MarkShare);
    float rim = 1.0 - smoothstep(0.55, 0.92, normalize(normal).y);
    return clamp(mix(wash, hint, rim * _RimShare), 0.0, 1.0);
}

void main() {
    vec4 paint = texture(_MaskTexture, v_uv);
    float cover = clamp(paint.a, 0.0, 1.0);
    vec3 albedo = ToLinear(Paper(v_worldPos, v_normal)) * (1.0 - cover) + ToLinear(paint.rgb / max(cover, 1e-3)) * cover;
    fragColor = vec4(Shade(albedo, v_worldPos, v_normal, 0.12), 1.0);
}
