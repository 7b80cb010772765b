#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui::test {

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// How a test lays out one rectangle.
using Layout = RectPlacement;

// A world with an event system and one overlay canvas of 400 x 300 pixels at scale 1, without a GPU,
// and a pointer that moves between frames.
class UiFixture : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kScreen{400, 300};
    static constexpr float kFrame = 1.0f / 60.0f;

    UiFixture() : _events(_world.AddSubsystem<EventSystem>(_world)) {
        GameObject& root = _world.GetScene().CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        _canvas = &root.AddComponent<Canvas>();
        _canvas->Scaling = ScaleMode::ConstantPixelSize;
        // The fixture states the screen size itself, and Refresh() comes after it so that it works
        // with that size before any frame has run.
        _canvas->SetTargetSize(kScreen);
        _canvas->Refresh();
    }

    World& GetWorld() { return _world; }
    EventSystem& Events() { return _events; }
    Canvas& GetCanvas() { return *_canvas; }
    Transform& CanvasTransform() { return _canvas->GetTransform(); }

    RectTransform& MakeRect(const std::string& name, Transform& parent, const Layout& layout = {}) {
        GameObject& object = _world.GetScene().CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        layout.ApplyTo(rect);
        return rect;
    }
    // A rectangle with an image: something the pointer can hit.
    GameObject& MakeTarget(const std::string& name, Transform& parent, const Layout& layout = {}) {
        RectTransform& rect = MakeRect(name, parent, layout);
        rect.GetGameObject().AddComponent<Image>();
        return rect.GetGameObject();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) _world.Frame(kFrame);
    }

    // Each pointer action takes effect in the next frame.
    void Press(glm::vec2 at) {
        Step([&] { _world.GetPointer().Press(at); });
    }
    void MoveTo(glm::vec2 at) {
        Step([&] { _world.GetPointer().MoveTo(at); });
    }
    void Release(glm::vec2 at) {
        Step([&] { _world.GetPointer().Release(at); });
    }
    // Press and release are both queued before the one frame, so the event system meets a whole
    // tap at once, unlike Press() followed by Release(), which takes two frames.
    void Tap(glm::vec2 at) {
        Step([&] {
            _world.GetPointer().Press(at);
            _world.GetPointer().Release(at);
        });
    }

private:
    // The action has to come before the frame, or it would wait for the next one.
    template <class Fn>
    void Step(Fn fn) {
        fn();
        _world.Frame(kFrame);
    }

    // Must be declared before _events, which the constructor's initialiser list takes from this
    // world.
    World _world;
    EventSystem& _events;
    Canvas* _canvas = nullptr;
};

}  // namespace tb::ui::test
