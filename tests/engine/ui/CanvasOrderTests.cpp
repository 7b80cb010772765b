#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/CanvasShotFixture.h"

namespace tb::ui::test {
namespace {

// Two full-screen canvases, each a square of its own colour over the middle: "Windows" of the higher
// sorting order, "Hud" beneath it. However the two are hidden and shown, the windows stay on top for
// the eye and for the pointer.
class CanvasOrderTest : public CanvasShotFixture {
protected:
    CanvasOrderTest() : CanvasShotFixture({40, 40}) {
        GetWorld().AddSubsystem<EventSystem>(GetWorld());
        _root->GetGameObject().SetActive(false);
        windows = &MakeCanvas("Windows", 2, kRed);
        hud = &MakeCanvas("Hud", 1, kBlue);
    }

    GameObject& MakeCanvas(const char* name, int order, glm::vec4 color) {
        GameObject& root = GetWorld().GetScene().CreateObject(name);
        root.AddComponent<RectTransform>();
        auto& canvas = root.AddComponent<Canvas>();
        canvas.Scaling = ScaleMode::ConstantPixelSize;
        canvas.SetSortingOrder(order);
        GameObject& square = GetWorld().GetScene().CreateObject(std::string(name) + "Square", &root.GetTransform());
        auto& rect = square.AddComponent<RectTransform>();
        rect.SetSizeDelta(glm::vec2(20));
        square.AddComponent<Image>().SetColor(color);
        return root;
    }

    static constexpr glm::vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};
    GameObject* windows = nullptr;
    GameObject* hud = nullptr;
};

TEST_F(CanvasOrderTest, AHigherOrderStaysOnTopWhicheverCanvasWasShownLast) {
    const struct {
        const char* Label;
        GameObject* ShownAgain;
    } cases[] = {{"as built", nullptr}, {"the HUD shown again", hud}, {"the windows shown again", windows}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        if (c.ShownAgain) {
            c.ShownAgain->SetActive(false);
            c.ShownAgain->SetActive(true);
        }
        std::vector<uint8_t> frame = Shoot("canvas_order.png");
        EXPECT_EQ(At(frame, 20, 20), (Pixel{255, 0, 0, 255}));
        GameObject* hit = GetWorld().GetSubsystem<EventSystem>().Raycast({20, 20});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Name(), "WindowsSquare");
    }
}

}  // namespace
}  // namespace tb::ui::test
