#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::ui::test {

using Pixel = std::array<uint8_t, 4>;

// sRGB byte of a linear value, and back.
inline int Encode(float linear) {
    float s = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(s * 255));
}
inline float Decode(int byte) {
    float s = byte / 255.0f;
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

// A frame on the headless GPU with an overlay canvas at a constant scale; no camera, so the frame is
// black under the canvas. Pictures go to the test output folder.
class CanvasShotFixture : public render::test::GpuFixture {
protected:
    explicit CanvasShotFixture(glm::ivec2 frame, float scale = 1) : GpuFixture(frame), _height(frame.y) {
        GameObject& root = GetWorld().GetScene().CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        auto& canvas = root.AddComponent<Canvas>();
        canvas.Scaling = ScaleMode::ConstantPixelSize;
        canvas.ConstantScaleFactor = scale;
        _root = &root.GetTransform();
    }

    // A rectangle by its bottom-left corner, in canvas units; on the canvas without a parent.
    GameObject& MakeRect(const char* name, Transform* parent, glm::vec2 corner, glm::vec2 size) {
        GameObject& object = GetWorld().GetScene().CreateObject(name, parent ? parent : _root);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin(glm::vec2(0));
        rect.SetAnchorMax(glm::vec2(0));
        rect.SetPivot(glm::vec2(0));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(corner);
        return object;
    }

    // The pixel at (x, y) from the bottom-left, as the canvas counts.
    Pixel At(const std::vector<uint8_t>& frame, int x, int y) {
        return FramePixel(frame, x, _height - 1 - y);
    }

    std::vector<uint8_t> Shoot(const char* file, int frames = 1) {
        for (int i = 0; i < frames; ++i) GetWorld().Frame(1.0f / 60.0f);
        Render().CapturePng(std::filesystem::path(TINTBALL_TEST_OUTPUT_DIR) / file);
        return Device().ReadFrame();
    }

    Transform* _root = nullptr;

private:
    int _height;
};

}  // namespace tb::ui::test
