#version 430 core
// Pushes paint past the borders of the texture islands, so that bilinear sampling along a border
// shows the paint and not the empty background. Inside an island ("_UVIslands" alpha > 0) the
// output is "_MainTex"; outside, within "_OffsetUV" texels in each direction, it is the value of the
// nearest island texel; farther out, "_MainTex" again. All three textures have the target's size.
#pragma vertex fullscreen
#pragma default _OffsetUV 1
precision highp float;
precision highp sampler2D;

uniform sampler2D _MainTex;
uniform sampler2D _UVIslands;
uniform float _OffsetUV;

out vec4 fragColor;

const float kMaxOffset = 16.0;  // bounds the search; borders wider than this are not worth the cost

bool InIsland(ivec2 texel) {
    return texelFetch(_UVIslands, texel, 0).a > 0.0;
}

void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy);
    vec4 source = texelFetch(_MainTex, texel, 0);
    if (InIsland(texel)) {
        fragColor = source;
        return;
    }
    ivec2 size = textureSize(_UVIslands, 0);
    int reach = int(clamp(floor(_OffsetUV + 0.5), 0.0, kMaxOffset));
    int best = 1 << 30;
    vec4 nearest = source;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            ivec2 neighbour = texel + ivec2(dx, dy);
            int distance2 = dx * dx + dy * dy;
            if (distance2 >= best || any(lessThan(neighbour, ivec2(0))) || any(greaterThanEqual(neighbour, size))) {
                continue;
            }
            if (InIsland(neighbour)) {
                best = distance2;
                nearest = texelFetch(_MainTex, neighbour, 0);
            }
        }
    }
    fragColor = nearest;
}
