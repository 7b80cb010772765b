/*
 * Checks the conversions between screen points, local points and world points, first on an overlay
 * canvas and then on one that hangs in front of a camera. A null camera means that screen pixels
 * are used directly as world coordinates, while a camera turns the screen point into a ray that
 * must meet the rectangle's plane. CameraCanvasTest repeats the fixture's setup in camera mode, so
 * its expected values are either pixels or world units scaled by kUnit.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

namespace tb::ui::test {
namespace {

using ScreenPointTest = UiFixture;

TEST_F(ScreenPointTest, ConvertsToTheLocalSpaceAroundThePivot) {
    struct Case {
        const char* Name;
        glm::vec3 Euler;
        glm::vec3 Scale;
        glm::vec2 Screen;
        glm::vec2 Local;
    };
    // The rectangle's pivot sits at (200, 100) on screen.
    const Case cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, {250, 120}, {50, 20}},
        {"turned a quarter", {0, 0, 90}, {1, 1, 1}, {200, 130}, {30, 0}},
        {"scaled", {0, 0, 0}, {2, 2, 1}, {250, 120}, {25, 10}},
    };
    RectTransform& rect =
        MakeRect("Rect", CanvasTransform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 100}, {200, 100}});
    // The rectangle is shared by the cases, so both rotation and scale are set each time and
    // nothing carries over from the case before.
    for (const Case& c : cases) {
        rect.GetTransform().SetLocalEulerAngles(c.Euler);
        rect.GetTransform().SetLocalScale(c.Scale);
        // Starts at a value that no case expects, so a conversion that reports success without
        // writing the point is caught.
        glm::vec2 local{-1};
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, c.Screen, nullptr, local))
            << c.Name;
        // After a quarter turn local x points up the screen, so 30 pixels above the pivot reads as
        // (30, 0). Under a scale of 2 the offset (50, 20) halves to (25, 10).
        ExpectNear(local, c.Local, c.Name);
    }
}

TEST_F(ScreenPointTest, ContainsHalfOpenAndFollowsTheTurnedRectangle) {
    RectTransform& rect =
        MakeRect("Rect", CanvasTransform(), {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100}});
    // The lower and left edges belong to the rectangle and the upper and right ones do not, so x
    // runs from 100 up to but not including 300. Two rectangles side by side therefore never both
    // claim a point on their common edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {100, 50}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {299.5f, 149.5f}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {300, 100}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {99, 100}));
    // Turned a quarter about its corner, the rectangle now reaches left of it and up.
    rect.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // The turned rectangle covers x from 0 to 100 and y from 50 to 250. The second point lay
    // inside before the turn, so a test against the unturned bounds would give the wrong answer.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {60, 240}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {250, 100}));
}

TEST_F(ScreenPointTest, FailsWhereThePointCannotBeConverted) {
    RectTransform& rect =
        MakeRect("Rect", CanvasTransform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 100}, {200, 100}});
    glm::vec2 local{7, 7};

    // Turned 90 degrees about y, the plane runs along the viewing direction, so there is no single
    // point where the two meet.
    rect.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {200, 100}, nullptr, local))
        << "edge-on";
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {200, 100}));

    rect.GetTransform().SetLocalEulerAngles({0, 0, 0});
    // A zero scale squeezes the rectangle into one point, so no inverse exists that could give a
    // local position.
    rect.GetTransform().SetLocalScale(glm::vec3(0));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {200, 100}, nullptr, local))
        << "scaled to nothing, as a popup that grows from zero starts";
    ExpectNear(local, {7, 7}, "a failed conversion leaves the point alone");
}

TEST_F(ScreenPointTest, ThroughACameraThePointMustLieInFrontOfIt) {
    // The camera looks along +Z at the canvas plane; its centre pixel sees the canvas centre.
    RectTransform& rect =
        MakeRect("Rect", CanvasTransform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    GameObject& eye = GetWorld().GetScene().CreateObject("Eye");
    auto& camera = eye.AddComponent<render::Camera>();
    glm::vec2 centre = glm::vec2(kScreen) * 0.5f;
    glm::vec2 local{-1};

    // The canvas plane is at z = 0, so from z = -500 a camera looking along +Z has it in front.
    eye.GetTransform().SetPosition({centre, -500});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, centre, &camera, local));
    // Unprojecting through a far plane 1000 units away costs a few hundredths of a pixel.
    ExpectNear(local, {0, 0}, "the centre pixel meets the pivot", 0.1f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, centre, &camera));

    // The camera keeps its direction but has passed the plane. The line through the pixel still
    // crosses the plane, only backwards, and such a crossing must be refused.
    eye.GetTransform().SetPosition({centre, 500});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, centre, &camera, local))
        << "the canvas is behind the camera";
}

// The same 400 x 300 canvas seen through a camera at the origin looking along +Z: the canvas stands
// 100 units ahead and fills the view, so a canvas unit is 2 * 100 * tan(30°) / 300 world units.
class CameraCanvasTest : public UiFixture {
protected:
    // The mode and the camera are both set before Refresh, which then places and scales the canvas
    // for that camera.
    CameraCanvasTest() {
        GameObject& eye = GetWorld().GetScene().CreateObject("Eye");
        camera = &eye.AddComponent<render::Camera>();
        GetCanvas().SetRenderMode(RenderMode::ScreenSpaceCamera);
        GetCanvas().SetWorldCamera(camera);
        GetCanvas().Refresh();
    }

    // 0.57735 is tan(30°), so the view is about 115.47 units high at a distance of 100, and a
    // canvas unit is about 0.385 world units.
    static constexpr float kUnit = 2 * 100 * 0.57735027f / 300;
    // Belongs to the scene object, so it dangles once a test has destroyed that object and run the
    // frame.
    render::Camera* camera;
};

TEST_F(CameraCanvasTest, TheCanvasFillsTheCameraViewAtItsPlaneDistance) {
    EXPECT_EQ(GetCanvas().EventCamera(), camera);
    ExpectNear(glm::vec2(CanvasTransform().Position()), {0, 0}, "centred on the view axis");
    EXPECT_NEAR(CanvasTransform().Position().z, 100, 1e-3f);
    EXPECT_NEAR(CanvasTransform().LocalScale().x, kUnit, 1e-5f);
    RectTransform& corner = MakeRect("Corner", CanvasTransform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    ExpectNear(RectTransformUtility::WorldToScreenPoint(corner, camera, corner.WorldCorners()[2]), {400, 300},
               "the top-right corner is the screen's", 0.05f);

    // Moves and turns the camera together. After the Refresh the canvas centre must still project
    // to the middle of the screen, which fails if the canvas ignores either change.
    camera->GetTransform().SetPosition({5, 6, 7});
    camera->GetTransform().SetEulerAngles({10, 30, 0});
    GetCanvas().Refresh();
    ExpectNear(RectTransformUtility::ScreenCenter(GetCanvas().GetRectTransform()), {200, 150},
               "the canvas follows its camera", 0.05f);
}

// Points on the rectangle must convert to the same local points in both modes, under a parent that is
// turned and scaled.
TEST_F(CameraCanvasTest, ConversionsAgreeWithTheOverlayModeUnderTurnedAndScaledParents) {
    RectTransform& parent = MakeRect("Parent", CanvasTransform(),
                                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {100, 100}});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    RectTransform& rect = MakeRect("Rect", parent.GetTransform(),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {40, 20}});
    // The rectangle's pivot sits at the screen centre plus (50, 20) plus its 10 units turned upwards and
    // doubled; a screen step of 2 pixels right is one local unit down, 2 pixels up one local unit right.
    const struct {
        glm::vec2 Screen;
        glm::vec2 Local;
        bool Inside;
    } cases[] = {
        {{250, 190}, {0, 0}, true},
        {{254, 200}, {5, -2}, true},
        {{290, 190}, {0, -20}, false},
        {{250, 152}, {-19, 0}, true},
    };
    for (RenderMode mode : {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera}) {
        GetCanvas().SetRenderMode(mode);
        GetCanvas().Refresh();
        // Asked again after each change of mode, so the conversions use whatever camera the canvas
        // reports for that mode.
        const render::Camera* eye = GetCanvas().EventCamera();
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << static_cast<int>(mode) << " at " << c.Screen.x << ", " << c.Screen.y);
            glm::vec2 local{-1};
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, c.Screen, eye, local));
            ExpectNear(local, c.Local, "local", 0.02f);
            EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rect, c.Screen, eye), c.Inside);
            // The way back starts from the expected local point and not the converted one, so the
            // two directions are checked independently.
            ExpectNear(RectTransformUtility::WorldToScreenPoint(
                           rect, eye, rect.GetTransform().TransformPoint(glm::vec3(c.Local, 0))),
                       c.Screen, "back to the screen", 0.02f);
        }
    }
}

TEST_F(CameraCanvasTest, TheWorldPointLiesOnTheCanvasPlane) {
    RectTransform& rect = MakeRect("Rect", CanvasTransform());
    glm::vec3 world{-1};
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {260, 180}, camera, world));
    // The pixel lies (60, 30) from the screen centre at (200, 150), and the canvas centre is on
    // the view axis, so the offset only needs scaling by kUnit: about 23.1 and 11.5.
    EXPECT_NEAR(world.x, 60 * kUnit, 1e-3f);
    EXPECT_NEAR(world.y, 30 * kUnit, 1e-3f);
    EXPECT_NEAR(world.z, 100, 1e-3f);
}

TEST_F(CameraCanvasTest, ThePointerHitsThroughTheCameraAndAGoneCameraLeavesAnOverlay) {
    MakeTarget("Left", CanvasTransform(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100}});
    // With the camera turned, the target's world position no longer resembles its pixels, so the
    // hits below succeed only if the ray goes through the camera. On screen the target covers x
    // from 0 to 100 and y from 100 to 200.
    camera->GetTransform().SetEulerAngles({0, 20, 0});
    GetCanvas().Refresh();
    ASSERT_NE(Events().Raycast({50, 150}), nullptr);
    EXPECT_EQ(Events().Raycast({50, 150})->Name(), "Left");
    EXPECT_EQ(Events().Raycast({150, 150}), nullptr);

    GetWorld().GetScene().Destroy(camera->GetGameObject());
    // Destruction takes effect at the end of a frame, so one has to run before the canvas can be
    // without its camera.
    GetWorld().Frame(1.0f / 60.0f);
    EXPECT_EQ(GetCanvas().EventCamera(), nullptr);
    ASSERT_NE(Events().Raycast({50, 150}), nullptr);
    // In camera mode the canvas centre stood at the world origin in x and y. As an overlay it is
    // measured in pixels again, hence (200, 150).
    ExpectNear(glm::vec2(CanvasTransform().Position()), {200, 150}, "back on the screen's centre");
}

}  // namespace
}  // namespace tb::ui::test
