#version 430 core
#pragma vertex particles
// The metaball composite over the frame: the blurred cover of "_MainTex" cut at "_Threshold" with a
// soft pixel of edge, its colour the cover-weighted mean of the particles' (linear) colours, lit as a
// glossy bulge whose slope comes from the cover's gradient.
#pragma default _Threshold 0.45
precision highp float;
precision highp sampler2D;

in vec2 v_uv;

uniform sampler2D _MainTex;
uniform float _Threshold;
uniform vec4 _TexelSize;

out vec4 fragColor;

float Cover(vec2 uv) { return texture(_MainTex, uv).a; }

void main() {
    vec4 field = texture(_MainTex, v_uv);
    float edge = max(fwidth(field.a), 0.01);
    float inside = smoothstep(_Threshold - edge, _Threshold + edge, field.a);
    if (inside <= 0.0) discard;
    vec3 color = field.rgb / max(field.a, 1e-3);

    vec2 t = _TexelSize.xy;
    vec2 slope = vec2(Cover(v_uv + vec2(t.x, 0.0)) - Cover(v_uv - vec2(t.x, 0.0)),
                      Cover(v_uv + vec2(0.0, t.y)) - Cover(v_uv - vec2(0.0, t.y)));
    vec3 normal = normalize(vec3(-slope * 6.0, 1.0));
    vec3 toLight = normalize(vec3(-0.4, 0.6, 0.7));
    // Darker where the liquid bulges away from the light and towards its rim, so it stands off the
    // paint it lies on; a wet highlight on the slopes that face the light.
    float diffuse = 0.62 + 0.38 * dot(normal, toLight);
    float gloss = pow(max(dot(normal, normalize(toLight + vec3(0.0, 0.0, 1.0))), 0.0), 32.0);
    fragColor = vec4(color * diffuse + vec3(gloss * 0.6), inside);
}
