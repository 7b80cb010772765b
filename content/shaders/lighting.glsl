// The scene's light as every lit surface takes it: a soft directional light with filtered shadows, a
// sky-to-ground ambient that the occlusion from above darkens at the foot of walls and down in gaps,
// and a faint highlight. Included by the lit fragment shaders; colours are linear.
uniform vec3 tb_CameraPosition;
uniform vec3 tb_LightDirection;
uniform vec3 tb_LightColor;
uniform vec3 tb_AmbientSky;
uniform vec3 tb_AmbientGround;
uniform highp sampler2DShadow tb_ShadowMap;
uniform mat4 tb_WorldToShadow;
uniform vec4 tb_ShadowParams;  // strength, then in world units: filter radius, depth bias, normal offset
uniform sampler2D tb_OcclusionMap;
uniform mat4 tb_WorldToOcclusion;
uniform vec4 tb_OcclusionParams;  // strength, occlusion per map unit of height above

// How far the light wraps past the terminator: light that falls off gently reads as soft.
const float kWrap = 0.35;
// How much of the occlusion the direct light takes too, so that contact shadows read in full light.
const float kOccludedLight = 0.5;

vec3 ToLinear(vec3 srgb) {
    vec3 c = clamp(srgb, 0.0, 1.0);
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

// A disc of taps for the shadow filter, each compared bilinearly by the hardware.
// The first four lie near the rim, one in each quarter.
const vec2 kShadowTaps[12] = vec2[](vec2(-0.840, -0.074), vec2(0.962, -0.195), vec2(0.519, 0.767),
                                    vec2(0.185, -0.893), vec2(-0.326, -0.406), vec2(-0.696, 0.457),
                                    vec2(-0.203, 0.621), vec2(0.473, -0.480), vec2(0.507, 0.064),
                                    vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

// The share of the light that reaches a point: 1 in the open, 1 - strength in full shadow. `facing` is
// the cosine between the normal and the way to the light.
float LightReaching(vec3 world, vec3 normal, float facing) {
    if (tb_ShadowParams.x <= 0.0) return 1.0;
    vec4 s = tb_WorldToShadow * vec4(world + normal * tb_ShadowParams.w, 1.0);
    if (s.z >= 1.0 || any(lessThan(s.xy, vec2(0.0))) || any(greaterThan(s.xy, vec2(1.0)))) return 1.0;
    // The map's units per world unit, across it and along the light.
    float across = length(vec3(tb_WorldToShadow[0][0], tb_WorldToShadow[1][0], tb_WorldToShadow[2][0]));
    float along = length(vec3(tb_WorldToShadow[0][2], tb_WorldToShadow[1][2], tb_WorldToShadow[2][2]));
    // A surface tilted from the light lies deeper at the far taps of the filter: the bias grows with
    // the filter's reach times the tilt, so that it never shadows itself.
    float tilt = min(sqrt(max(1.0 - facing * facing, 0.0)) / max(facing, 0.2), 3.0);
    float reference = s.z - (tb_ShadowParams.z + tb_ShadowParams.y * tilt) * along;
    vec2 reach = vec2(tb_ShadowParams.y * across);
    // Four taps round the rim first: where they agree the point lies wholly in or out of shadow, as most
    // of the board does, and the other eight are spared (software GL shades every pixel of a capture).
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) lit += texture(tb_ShadowMap, vec3(s.xy + kShadowTaps[i] * reach, reference));
    if (lit > 0.0 && lit < 4.0) {
        for (int i = 4; i < 12; ++i) lit += texture(tb_ShadowMap, vec3(s.xy + kShadowTaps[i] * reach, reference));
        lit /= 3.0;
    }
    return 1.0 - tb_ShadowParams.x * (1.0 - lit / 4.0);
}

// The share of the ambient light a point loses to what rises around it.
float Occlusion(vec3 world) {
    if (tb_OcclusionParams.x <= 0.0) return 0.0;
    vec3 o = (tb_WorldToOcclusion * vec4(world, 1.0)).xyz;
    vec2 edge = min(o.xy, 1.0 - o.xy);
    float inside = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0);
    // Half a step of the map's 8 bits of height, so that flat ground stays open.
    float above = texture(tb_OcclusionMap, o.xy).r - o.z - 0.002;
    return clamp(above * tb_OcclusionParams.y, 0.0, 1.0) * tb_OcclusionParams.x * inside;
}

// `albedo` lit at `world` with the normal `normal`; `shine` scales the highlight.
vec3 Shade(vec3 albedo, vec3 world, vec3 normal, float shine) {
    vec3 n = normalize(normal);
    vec3 toLight = -normalize(tb_LightDirection);
    float facing = dot(n, toLight);
    float diffuse = max((facing + kWrap) / (1.0 + kWrap), 0.0);
    float light = LightReaching(world, n, facing);
    float occlusion = Occlusion(world);
    vec3 ambient = mix(tb_AmbientGround, tb_AmbientSky, n.y * 0.5 + 0.5) * (1.0 - occlusion);
    light *= 1.0 - occlusion * kOccludedLight;
    vec3 toEye = normalize(tb_CameraPosition - world);
    float highlight = facing > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), 48.0) * shine : 0.0;
    return albedo * (ambient + tb_LightColor * diffuse * light) + tb_LightColor * highlight * light;
}
