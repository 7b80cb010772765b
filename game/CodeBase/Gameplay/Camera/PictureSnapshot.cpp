/*
 * Renders a square picture through the snapshot camera and shrinks pictures by averaging blocks of
 * two by two pixels. The averaging decodes the sRGB bytes to linear values, weights them by alpha
 * and encodes the result again, because a mean of the encoded bytes would come out too dark.
 */
#include "CodeBase/Gameplay/Camera/PictureSnapshot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace Pomrel::Gameplay::Camera {
namespace {

// The table is filled on the first call, so the power function runs 256 times in all and not for
// every channel of every pixel.
float LinearOf(uint8_t srgb) {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (int i = 0; i < 256; ++i) {
            float c = i / 255.0f;
            values[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return values;
    }();
    return table[srgb];
}

// The clamp keeps the rounded result within 0 to 255, so the cast cannot wrap.
uint8_t SrgbOf(float linear) {
    float c = std::clamp(linear, 0.0f, 1.0f);
    float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
    return static_cast<uint8_t>(std::lround(s * 255));
}

}  // namespace

PictureSnapshot::PictureSnapshot(const Settings& settings) : _camera(settings.Camera), _size(settings.Size) {}

tb::render::PngImage PictureSnapshot::Take() const {
    tb::render::Camera* camera = _camera.Get();
    if (!camera) throw std::logic_error("the picture snapshot on '" + Name() + "' has no camera");
    auto& render = GetScene().GetWorld().GetSubsystem<tb::render::RenderSystem>();
    return {_size, _size, render.Snapshot(*camera, {_size, _size})};
}

tb::render::PngImage PictureSnapshot::Halve(const tb::render::PngImage& image) {
    // A side of 1 halves to 0 and gives an empty picture.
    tb::render::PngImage half{image.Width / 2, image.Height / 2, {}};
    half.Rgba.resize(static_cast<size_t>(half.Width) * half.Height * 4);
    for (int y = 0; y < half.Height; ++y) {
        for (int x = 0; x < half.Width; ++x) {
            glm::vec4 sum(0);
            glm::vec3 plain(0);
            for (int k = 0; k < 4; ++k) {
                // k % 2 picks the column and k / 2 the row of the block: for x = 1, y = 0, k = 3
                // reads pixel (3, 1).
                const uint8_t* p = &image.Rgba[(static_cast<size_t>(2 * y + k / 2) * image.Width + 2 * x + k % 2) * 4];
                glm::vec3 colour(LinearOf(p[0]), LinearOf(p[1]), LinearOf(p[2]));
                float alpha = p[3] / 255.0f;
                // One opaque white pixel among three clear black ones sums to (1, 1, 1, 1): the
                // colour stays white and alpha becomes 1/4, stored as 64.
                sum += glm::vec4(colour * alpha, alpha);
                plain += colour;
            }
            // Clear pixels keep their colour, so that a filtered picture shows no dark fringe.
            glm::vec3 colour = sum.a > 0 ? glm::vec3(sum) / sum.a : plain / 4.0f;
            uint8_t* out = &half.Rgba[(static_cast<size_t>(y) * half.Width + x) * 4];
            for (int c = 0; c < 3; ++c) out[c] = SrgbOf(colour[c]);
            out[3] = static_cast<uint8_t>(std::lround(sum.a / 4 * 255));
        }
    }
    return half;
}

}  // namespace Pomrel::Gameplay::Camera
