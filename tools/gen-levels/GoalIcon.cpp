#include "GoalIcon.h"

#include <algorithm>
#include <cmath>


namespace levelgen {
namespace {

// High enough above the board that its picture looks flat, framed with a little room around the tray.
constexpr float kEyeHeight = 40;
constexpr float kHalfFrame = 5.2f;  // world units from the middle to the frame's edge
constexpr float kShadowAlpha = 0.28f;
constexpr int kShadowBlur = 3;  // icon pixels
constexpr glm::ivec2 kShadowOffset{2, 3};

float ToLinear(uint8_t value) {
    float c = value / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

uint8_t ToSrgb(float linear) {
    float c = std::clamp(linear, 0.0f, 1.0f);
    float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
    return static_cast<uint8_t>(std::lround(s * 255));
}

// Premultiplied linear RGBA per icon pixel: the mean of its kSupersampling^2 frame pixels.
std::vector<glm::vec4> Downsample(const std::vector<uint8_t>& frame) {
    std::vector<glm::vec4> icon(GoalIcon::kSize * GoalIcon::kSize, glm::vec4(0));
    const int n = GoalIcon::kSupersampling;
    for (int y = 0; y < GoalIcon::kFrameSize; ++y) {
        for (int x = 0; x < GoalIcon::kFrameSize; ++x) {
            const uint8_t* p = &frame[(static_cast<size_t>(y) * GoalIcon::kFrameSize + x) * 4];
            float a = p[3] / 255.0f;
            icon[(y / n) * GoalIcon::kSize + x / n] +=
                glm::vec4(ToLinear(p[0]) * a, ToLinear(p[1]) * a, ToLinear(p[2]) * a, a) / float(n * n);
        }
    }
    return icon;
}

// The icon's own coverage, blurred and moved down and to the right, in black under it.
void AddShadow(std::vector<glm::vec4>& icon) {
    const int s = GoalIcon::kSize;
    std::vector<float> shadow(icon.size(), 0), blurred(icon.size(), 0);
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            int fromX = x - kShadowOffset.x, fromY = y - kShadowOffset.y;
            if (fromX >= 0 && fromY >= 0 && fromX < s && fromY < s)
                shadow[y * s + x] = icon[fromY * s + fromX].a;
        }
    }
    // Two box passes a way make a soft, nearly Gaussian edge.
    for (int pass = 0; pass < 4; ++pass) {
        bool across = pass % 2 == 0;
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                float sum = 0;
                for (int k = -kShadowBlur; k <= kShadowBlur; ++k) {
                    int u = across ? x + k : x, v = across ? y : y + k;
                    if (u >= 0 && v >= 0 && u < s && v < s) sum += shadow[v * s + u];
                }
                blurred[y * s + x] = sum / (2 * kShadowBlur + 1);
            }
        }
        std::swap(shadow, blurred);
    }
    for (size_t k = 0; k < icon.size(); ++k)
        icon[k] += glm::vec4(0, 0, 0, shadow[k] * kShadowAlpha) * (1 - icon[k].a);
}

// The straight colour of every pixel; a fully transparent one takes the colour of the nearest covered
// ones, so that filtering the icon brings no dark fringe in.
std::vector<glm::vec3> BledColours(const std::vector<glm::vec4>& icon) {
    const int s = GoalIcon::kSize;
    std::vector<glm::vec3> colour(icon.size());
    std::vector<bool> known(icon.size());
    for (size_t k = 0; k < icon.size(); ++k) {
        known[k] = icon[k].a > 0;
        if (known[k]) colour[k] = glm::vec3(icon[k]) / icon[k].a;
    }
    for (bool grew = true; grew;) {
        grew = false;
        std::vector<bool> next = known;
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                if (known[y * s + x]) continue;
                glm::vec3 sum(0);
                int count = 0;
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    int u = x + dx, v = y + dy;
                    if (u < 0 || v < 0 || u >= s || v >= s || !known[v * s + u]) continue;
                    sum += colour[v * s + u];
                    ++count;
                }
                if (count == 0) continue;
                colour[y * s + x] = sum / float(count);
                next[y * s + x] = grew = true;
            }
        }
        known = std::move(next);
    }
    return colour;
}

// Straight-alpha sRGB bytes.
std::vector<uint8_t> Encode(const std::vector<glm::vec4>& icon) {
    std::vector<glm::vec3> colour = BledColours(icon);
    std::vector<uint8_t> rgba(icon.size() * 4);
    for (size_t k = 0; k < icon.size(); ++k) {
        for (int c = 0; c < 3; ++c) rgba[k * 4 + c] = ToSrgb(colour[k][c]);
        rgba[k * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(icon[k].a, 0.0f, 1.0f) * 255));
    }
    return rgba;
}

}  // namespace

std::vector<uint8_t> GoalIcon::Render(PictureRenderer& renderer,
                                      const std::vector<PictureRenderer::Part>& parts) {
    PictureRenderer::View view;
    view.Position = {0, kEyeHeight, 0};
    view.Target = {0, 0, 0};
    view.Up = {0, 0, 1};  // the top of the picture up
    view.FieldOfView = glm::degrees(2 * std::atan(kHalfFrame / kEyeHeight));
    std::vector<glm::vec4> icon = Downsample(renderer.Render(parts, view));
    AddShadow(icon);
    return Encode(icon);
}

}  // namespace levelgen
