#version 430 core
// The ball: glossy paint in "_BaseColor" with lighter spots that roll. The spots live on the plane
// that the sphere's world normals project to from its lowest point; "_OffsetNormal" (xy: -0.2 per
// unit the ball travelled along x and z) slides them across that plane, which on the sphere streams
// them over the top the way the ball rolls. Shifts commute, so any path rolls them consistently,
// whatever the body's own rotation.
#pragma default _BaseColor 1 1 1 1
#pragma default _OffsetNormal 0 0 0 0
precision highp float;

in vec3 v_worldPos;
in vec3 v_normal;

uniform vec4 _BaseColor;
uniform vec4 _OffsetNormal;
uniform vec3 tb_CameraPosition;
uniform vec3 tb_LightDirection;
uniform vec3 tb_LightColor;
uniform vec3 tb_AmbientSky;
uniform vec3 tb_AmbientGround;

out vec4 fragColor;

// Pattern-plane units per unit of offset: a ball of radius 0.5 turns the top of the plane by one
// unit per unit it rolls, and the offset is -0.2 of that.
const float kRoll = 5.0;
const float kSpotsPerUnit = 1.6;

vec3 ToLinear(vec3 srgb) {
    vec3 c = clamp(srgb, 0.0, 1.0);
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

// 1 inside a spot, 0 between them, with edges a pixel wide; rows shifted by half a spot.
float Spots(vec2 q) {
    vec2 cell = q * kSpotsPerUnit;
    cell.x += 0.5 * mod(floor(cell.y), 2.0);
    float d = length(fract(cell) - 0.5);
    float edge = max(fwidth(d), 1e-4);
    return 1.0 - smoothstep(0.27 - edge, 0.27 + edge, d);
}

void main() {
    vec3 n = normalize(v_normal);
    vec2 plane = n.xz / max(1.0 + n.y, 0.05) + kRoll * _OffsetNormal.xy;
    // Towards the lowest point the plane runs off to infinity: let the spots go before it does.
    float spot = Spots(plane) * smoothstep(-0.55, -0.2, n.y);
    vec3 base = ToLinear(_BaseColor.rgb);
    vec3 albedo = mix(base, mix(base, vec3(1.0), 0.5), spot);

    vec3 toLight = -normalize(tb_LightDirection);
    vec3 toEye = normalize(tb_CameraPosition - v_worldPos);
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 ambient = mix(tb_AmbientGround, tb_AmbientSky, n.y * 0.5 + 0.5);
    vec3 halfway = normalize(toLight + toEye);
    float facing = max(dot(n, halfway), 0.0);
    // A sharp highlight on a soft sheen: wet, lacquered paint.
    float gloss = diffuse > 0.0 ? pow(facing, 90.0) * 0.9 + pow(facing, 14.0) * 0.1 : 0.0;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    vec3 color = albedo * (ambient + tb_LightColor * diffuse) + tb_LightColor * gloss + tb_AmbientSky * rim * 0.35;
    fragColor = vec4(color, _BaseColor.a);
}
