#version 430 core
// With "_PrepareUV" = 1: marks every texel the mesh covers as inside an island (opaque white).
// Otherwise one stroke: each covered texel of "_MainTex" (the previous mask, same size as the target)
// moves toward "_PainterColor" by a weight of "_Strength" at "_PainterPosition", held up to
// "_Radius" x "_Hardness" and easing to zero at "_Radius" (world units). Unpainted texels stay
// transparent black, painted ones gain alpha.
precision highp float;
precision highp sampler2D;

in vec3 v_worldPos;

uniform float _PrepareUV;
uniform vec4 _PainterPosition;
uniform float _Radius;
uniform float _Hardness;
uniform float _Strength;
uniform vec4 _PainterColor;
uniform sampler2D _MainTex;

out vec4 fragColor;

float StrokeWeight(float distanceToCentre) {
    if (distanceToCentre >= _Radius) return 0.0;
    float inner = _Radius * clamp(_Hardness, 0.0, 1.0);
    float falloff = distanceToCentre <= inner ? 1.0 : 1.0 - smoothstep(inner, _Radius, distanceToCentre);
    return falloff * clamp(_Strength, 0.0, 1.0);
}

void main() {
    if (_PrepareUV > 0.5) {
        fragColor = vec4(1.0);
        return;
    }
    vec4 previous = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    float weight = StrokeWeight(distance(v_worldPos, _PainterPosition.xyz));
    fragColor = mix(previous, _PainterColor, weight);
}
