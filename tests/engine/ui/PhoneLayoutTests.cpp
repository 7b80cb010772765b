/*
 * Lays out a phone game's screen on several screen sizes and checks where its parts land in
 * pixels. The fixture builds the tree once; Show then gives the canvas a size and insets and
 * refreshes it, after which the screen rectangles can be read. Expected positions are layout units
 * times the canvas scale, measured from the safe area for the bars and from the whole screen for
 * the popup. The last test sends taps through the same tree to see which object receives them.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UiFixture.h"

namespace tb::ui::test {
namespace {

// The slack absorbs rounding from the scaling, so a rectangle flush with the screen's edge still
// counts as inside.
bool Inside(const Rect& rect, glm::vec2 screen) {
    const float slack = 1e-3f;
    return rect.Min.x >= -slack && rect.Min.y >= -slack && rect.Max().x <= screen.x + slack &&
           rect.Max().y <= screen.y + slack;
}

// The game's screens on its 1080 x 1920 reference, scaled by width: a top bar and two corner buttons
// in the safe area, a row of three switches, and a popup over a backdrop of the whole screen.
class PhoneLayoutTest : public UiFixture {
protected:
    PhoneLayoutTest() {
        GetCanvas().Scaling = ScaleMode::ScaleWithScreenSize;
        GameObject& safe = MakeRect("Safe", CanvasTransform()).GetGameObject();
        safe.AddComponent<SafeArea>();
        Transform& area = safe.GetTransform();
        safeArea = &area;
        // Anchored to both sides, the bar takes its width from the area: a size of -40 leaves 1040
        // of 1080, 20 free on either side. Its top edge hangs 20 below the area's top.
        bar = &MakeRect("TopBar", area, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 160}});
        settings = &MakeRect("Settings", area, {{1, 1}, {1, 1}, {1, 1}, {-30, -200}, {140, 140}});
        gallery = &MakeRect("Gallery", area, {{0, 1}, {0, 1}, {0, 1}, {30, -200}, {140, 140}});
        // A child of the canvas, not of the safe area, so it also covers the strips behind a notch
        // or gesture bar. It comes after the safe area among the canvas's children and therefore
        // lies over everything in it.
        backdrop = &MakeTarget("Backdrop", CanvasTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        popup = &MakeRect("Popup", backdrop->GetTransform(),
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1200}});
        RectTransform& row = MakeRect("Toggles", popup->GetTransform(),
                                      {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 200}});
        auto& grid = row.GetGameObject().AddComponent<GridLayout>();
        // Three cells and two gaps take 3 * 200 + 2 * 60 = 720 of the popup's 900, leaving 90 on
        // either side.
        grid.Columns = 3;
        grid.CellSize = {200, 200};
        grid.Spacing = {60, 0};
        for (const char* name : {"Sound", "Music", "Vibration"})
            toggles.push_back(&MakeRect(name, row.GetTransform()));
    }

    // Size and insets are both set before the refresh, so the layout is computed from the new
    // pair. Leaving the insets out resets them to zero, which keeps one case from leaking into the
    // next.
    void Show(glm::ivec2 screen, glm::vec4 insets = glm::vec4(0)) {
        GetCanvas().SetTargetSize(screen);
        GetWorld().GetScreen().SetSafeAreaInsets(insets);
        GetCanvas().Refresh();
    }

    Transform* safeArea;
    RectTransform* bar;
    RectTransform* settings;
    RectTransform* gallery;
    GameObject* backdrop;
    RectTransform* popup;
    std::vector<RectTransform*> toggles;
};

TEST_F(PhoneLayoutTest, BarsAndCornerButtonsStayInTheSafeAreaAndThePopupCentred) {
    // The insets run left, bottom, right, top, so w is the top one. In the last case the safe area
    // ends at 2340 - 110 = 2230 and the bar's top edge is expected at 2210.
    const struct {
        glm::ivec2 Screen;
        glm::vec4 Insets;
        float Scale;
    } cases[] = {
        {{540, 960}, {0, 0, 0, 0}, 0.5f},
        {{1080, 2340}, {0, 0, 0, 0}, 1},
        {{1080, 2340}, {0, 60, 0, 110}, 1},  // a notch above, a gesture bar below
    };
    for (const auto& c : cases) {
        Show(c.Screen, c.Insets);
        glm::vec2 screen(c.Screen);
        SCOPED_TRACE(testing::Message() << c.Screen.x << " x " << c.Screen.y << ", top inset " << c.Insets.w);
        float safeTop = screen.y - c.Insets.w;
        for (RectTransform* rect : {bar, settings, gallery}) {
            EXPECT_TRUE(Inside(rect->ScreenRect(), screen)) << rect->Name();
            EXPECT_LE(rect->ScreenRect().Max().y, safeTop + 1e-3f) << rect->Name();
        }
        EXPECT_NEAR(bar->ScreenRect().Max().y, safeTop - 20 * c.Scale, 1e-3f);
        EXPECT_NEAR(settings->ScreenRect().Max().x, screen.x - 30 * c.Scale, 1e-3f);
        EXPECT_NEAR(gallery->ScreenRect().Min.x, 30 * c.Scale, 1e-3f);

        Rect panel = popup->ScreenRect();
        // The popup is centred on the full screen; uneven insets must not shift it.
        ExpectNear(panel.Center(), screen * 0.5f, "the popup is centred");
        EXPECT_NEAR(panel.Size.x, 900 * c.Scale, 1e-3f) << "the same share of the width on every phone";
        EXPECT_TRUE(Inside(panel, screen));
        ExpectNear(backdrop->GetComponent<RectTransform>()->ScreenRect().Size, screen,
                   "the backdrop covers all");

        // Three switches of 200, 60 apart, centred in the popup.
        for (int i = 0; i < 3; ++i) {
            // Neighbouring centres are 200 + 60 = 260 units apart. On the 540 wide screen, at
            // scale 0.5, they fall at 140, 270 and 400.
            glm::vec2 expected = screen * 0.5f + glm::vec2((i - 1) * 260.0f, 0) * c.Scale;
            ExpectNear(toggles[i]->ScreenRect().Center(), expected, toggles[i]->Name().c_str());
        }
    }
}

// Expanding over a reference turned with the screen: the whole 1080 x 1920 layout, or 1920 x 1080 on
// its side, fits any screen; the floor in dp holds where the screen's pixels are few and dense.
TEST_F(PhoneLayoutTest, AnExpandedCanvasFitsItsTurnedReferenceAndKeepsItsFloorInDp) {
    GetCanvas().MatchMode = ScreenMatchMode::Expand;
    GetCanvas().TurnReferenceWithScreen = true;
    GetCanvas().MinimumUnitDp = 0.32f;
    // Expanding takes the smaller of the two ratios: 1536 x 2048 gives 1536 / 1080 = 1.42 and 2048
    // / 1920 = 1.07, so 1.07 wins. A dp is 1/160 inch, or 3 pixels at 480 dpi. The square would
    // get 600 / 1920 = 0.3125, below the floor of 0.32 * 3 = 0.96. In the other cases the floor
    // stays under the ratio.
    const struct {
        glm::ivec2 Screen;
        float Dpi;
        float Scale;
    } cases[] = {
        {{540, 960}, 240, 0.5f},          {{1080, 2340}, 420, 1},   {{2340, 1080}, 420, 1},
        {{1280, 720}, 96, 2.0f / 3},      {{1536, 2048}, 320, 2048.0f / 1920},
        {{600, 600}, 480, 0.32f * 3},  // a small square at a phone's density: the floor
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Screen.x << " x " << c.Screen.y);
        // The density has to be in place before Show refreshes the canvas, as the floor depends on
        // it.
        GetWorld().GetScreen().SetDpi(c.Dpi);
        Show(c.Screen);
        EXPECT_NEAR(GetCanvas().ScaleFactor(), c.Scale, 1e-4f);
        // A square screen does not count as landscape, so its reference stays upright.
        EXPECT_EQ(GetCanvas().Landscape(), c.Screen.x > c.Screen.y);
    }
}

TEST_F(PhoneLayoutTest, TheBackdropKeepsThePointerOffWhatIsUnderThePopup) {
    Show({540, 960});
    // A HUD button, drawn before the popup's backdrop.
    GameObject& hud = MakeTarget("Hud", *safeArea, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    int clicks = 0;
    hud.AddComponent<Button>().OnClick.AddListener([&] { ++clicks; });
    Tap({20, 20});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Events().Raycast({20, 20}), backdrop);
    backdrop->SetActive(false);
    Tap({20, 20});
    EXPECT_EQ(clicks, 1) << "with the popup closed the button is reached";
}

}  // namespace
}  // namespace tb::ui::test
