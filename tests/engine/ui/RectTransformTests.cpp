/*
 * Checks the arithmetic that turns anchors, pivot, position and size delta into rectangles, and
 * the scale factor a canvas derives from its screen. The tests place rectangles with MakeRect,
 * change a parent, a transform or the canvas, and compare the results with numbers worked out by
 * hand. The same rectangle is read in several spaces: on screen, in its parent and around its own
 * pivot.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace tb::ui::test {
namespace {

// Compares corner and size separately, so a failure tells a misplaced rectangle from one of the
// wrong size.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size, const char* what) {
    ExpectNear(actual.Min, min, what);
    ExpectNear(actual.Size, size, what);
}

// ScreenSize serves for both the screen and the local check, because one canvas unit is one pixel
// here and no scale is applied. LocalMin equals minus the pivot times the size.
struct LayoutCase {
    const char* Name;
    Layout Given;
    glm::vec2 ScreenMin;
    glm::vec2 ScreenSize;
    glm::vec2 LocalMin;  // relative to the pivot
};

using RectLayoutTest = UiFixture;

// Against the 400 x 300 canvas, by hand: the reference point is the anchor box at the pivot, the size
// the anchor box plus the size delta.
TEST_F(RectLayoutTest, AnchorsPivotPositionAndSizeDeltaPlaceTheRectangle) {
    // For the last case the anchors span (100, 150) to (300, 300). The pivot at the lower left
    // plus (5, 5) gives the corner (105, 155), and the size is 200 + 10 by 150 + 0. In the
    // top-right case the pivot lands on (390, 295), and taking off 60 x 30 gives (330, 265).
    const LayoutCase cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
         {150, 125},
         {100, 50},
         {-50, -25}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}}, {10, 20}, {50, 40}, {0, 0}},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -5}, {60, 30}}, {330, 265}, {60, 30}, {-60, -30}},
        {"pivot at the right foot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {80, 40}},
         {120, 150},
         {80, 40},
         {-80, 0}},
        {"stretched inset",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
         {10, 20},
         {380, 260},
         {-190, -130}},
        {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 50}}, {0, 240}, {400, 50}, {-200, -50}},
        {"stretched box from its corner",
         {{0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {5, 5}, {10, 0}},
         {105, 155},
         {210, 150},
         {0, 0}},
    };
    for (const LayoutCase& c : cases) {
        RectTransform& rect = MakeRect(c.Name, CanvasTransform(), c.Given);
        ExpectRect(rect.ScreenRect(), c.ScreenMin, c.ScreenSize, c.Name);
        ExpectRect(rect.GetRect(), c.LocalMin, c.ScreenSize, c.Name);
        // Reading the anchored position back must return the given one, whatever the anchors and
        // pivot are.
        ExpectNear(rect.AnchoredPosition(), c.Given.Position, c.Name);
    }
}

TEST_F(RectLayoutTest, NestedRectanglesLayOutInTheirParentAndFollowItsTransform) {
    RectTransform& panel =
        MakeRect("Panel", CanvasTransform(), {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100}});
    RectTransform& badge =
        MakeRect("Badge", panel.GetTransform(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {40, 20}});
    // The anchor is at (200, 50) in the panel and the pivot 10 to its left at (190, 50). Taking
    // off the full width and half the height gives (150, 40).
    ExpectRect(badge.RectInParent(), {150, 40}, {40, 20}, "in the parent");
    ExpectRect(badge.ScreenRect(), {250, 90}, {40, 20}, "on screen");

    // The panel scales around its pivot, the corner at (100, 50), so the badge's offset (150, 40)
    // doubles to (300, 80) and lands on (400, 130).
    panel.GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(badge.ScreenRect(), {400, 130}, {80, 40}, "under a scaled parent");
    ExpectRect(badge.RectInParent(), {150, 40}, {40, 20}, "the layout itself is unscaled");
}

TEST_F(RectLayoutTest, ChildrenKeepTheirAnchoredPlacesWhenTheParentChanges) {
    RectTransform& panel = MakeRect("Panel", CanvasTransform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}});
    RectTransform& fill =
        MakeRect("Fill", panel.GetTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    RectTransform& corner =
        MakeRect("Corner", fill.GetTransform(), {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {10, 10}});

    // Only the panel is changed, yet two levels must follow: the fill becomes 300 - 20 by 200 -
    // 20, and its top-right corner at (290, 190) carries the last rectangle to (275, 175).
    panel.SetSizeDelta({300, 200});
    ExpectRect(fill.ScreenRect(), {10, 10}, {280, 180}, "the stretched child grows");
    ExpectNear(fill.AnchoredPosition(), {0, 0}, "and keeps its anchored position");
    ExpectRect(corner.ScreenRect(), {275, 175}, {10, 10}, "the grandchild stays in its corner");

    // The anchored position stays at (0, 0), so the top-right corner now sits where the
    // bottom-left one was, and everything shifts by (-300, -200).
    panel.SetPivot({1, 1});
    ExpectRect(panel.ScreenRect(), {-300, -200}, {300, 200}, "a new pivot moves the rectangle around it");
    ExpectRect(corner.ScreenRect(), {-25, -25}, {10, 10}, "and the children with it");
}

TEST_F(RectLayoutTest, TheCanvasFitsItsTargetAndItsChildrenFollow) {
    RectTransform& top = MakeRect("Top", CanvasTransform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}});
    RectTransform& corner = MakeRect("Corner", CanvasTransform(), {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 30}});
    GetCanvas().SetTargetSize({800, 600});
    GetCanvas().Refresh();
    ExpectRect(top.ScreenRect(), {0, 560}, {800, 40}, "the bar spans the new width");
    ExpectRect(corner.ScreenRect(), {770, 0}, {30, 30}, "the corner moved with the screen's corner");
}

// Goes the opposite way to the other tests: the transform is written and the layout value derived.
// With the anchor at the canvas's bottom-left corner, the world origin, both are the same numbers.
TEST_F(RectLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& rect =
        MakeRect("Finger", CanvasTransform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {30, 30}, {20, 20}});
    rect.GetTransform().SetPosition({120, 80, 0});
    ExpectNear(rect.AnchoredPosition(), {120, 80}, "the pivot sits at the world point");
}

struct CanvasScaleCase {
    const char* Name;
    glm::ivec2 Screen;
    ScaleMode Scaling;
    float Match;
    float Scale;
    glm::vec2 Size;
};

// Width asks for 720 / 1080 = 2/3 and height for 1600 / 1920 = 5/6. A match of 0 takes the first
// and 1 the second, while 0.5 takes their geometric mean, about 0.745, and not the plain average
// of 0.75. The canvas size is the screen divided by that factor.
TEST_F(RectLayoutTest, TheScaleFactorFollowsTheReferenceResolution) {
    const CanvasScaleCase cases[] = {
        {"half the reference", {540, 960}, ScaleMode::ScaleWithScreenSize, 0, 0.5f, {1080, 1920}},
        {"taller phone by width", {720, 1600}, ScaleMode::ScaleWithScreenSize, 0, 2.0f / 3.0f, {1080, 2400}},
        {"taller phone by height",
         {720, 1600},
         ScaleMode::ScaleWithScreenSize,
         1,
         1600.0f / 1920.0f,
         {864, 1920}},
        {"halfway in log space",
         {720, 1600},
         ScaleMode::ScaleWithScreenSize,
         0.5f,
         0.74536f,
         {965.96f, 2146.6f}},
        {"constant", {720, 1600}, ScaleMode::ConstantPixelSize, 0, 2, {360, 800}},
    };
    // One rectangle serves for all the cases, so it must follow every change of scale and keep its
    // top-right corner, index 2 of WorldCorners, on the corner of the screen.
    RectTransform& corner = MakeRect("Corner", CanvasTransform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    for (const CanvasScaleCase& c : cases) {
        Canvas& canvas = GetCanvas();
        canvas.Scaling = c.Scaling;
        canvas.MatchWidthOrHeight = c.Match;
        // Set in every case, so the cases that scale with the screen also show that this factor
        // has no influence on them.
        canvas.ConstantScaleFactor = 2;
        canvas.SetTargetSize(c.Screen);
        canvas.Refresh();
        EXPECT_NEAR(canvas.ScaleFactor(), c.Scale, 1e-4f) << c.Name;
        EXPECT_NEAR(canvas.Size().x, c.Size.x, 0.1f) << c.Name;
        EXPECT_NEAR(canvas.Size().y, c.Size.y, 0.1f) << c.Name;
        // World positions are screen pixels whatever the scale.
        ExpectNear(glm::vec2(corner.WorldCorners()[2]), glm::vec2(c.Screen), c.Name);
    }
}

}  // namespace
}  // namespace tb::ui::test
