/*
 * Runs tweens on a rectangle, an image and a canvas group through pairs of getter and setter, then
 * checks the end values. The image is a child of the moving rectangle, so its screen position
 * shows that movement passes down the hierarchy.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace tb::ui::test {
namespace {

using TweenedPropertiesTest = UiFixture;

// Popups, the HUD and the tutorial animate these through their plain accessors.
TEST_F(TweenedPropertiesTest, TweensDriveTheUiAccessors) {
    RectTransform& rect = MakeRect("Text", CanvasTransform());
    Image& bar = *MakeTarget("Bar", rect.GetTransform()).GetComponent<Image>();
    auto& group = rect.GetGameObject().AddComponent<CanvasGroup>();
    tween::Tweens::To(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                      glm::vec2(0, 100), 1.0f);
    tween::Tweens::To(bar, &Image::FillAmount, &Image::SetFillAmount, 0.0f, 1.0f);
    tween::Tweens::To(bar, &Graphic::Alpha, &Graphic::SetAlpha, 0.25f, 1.0f);
    tween::Tweens::To(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0.5f, 1.0f);
    // 70 frames of 1/60 s are about 1.17 s, past the one-second tweens, so the end values can be
    // compared exactly.
    for (int frame = 0; frame < 70; ++frame) GetWorld().Frame(1.0f / 60.0f);

    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, 100));
    // Both rectangles are 100 x 100 and centred on the 400 x 300 canvas, so the child's corner
    // starts at (150, 100) and rises by 100.
    EXPECT_EQ(bar.GetRectTransform().ScreenRect().Min, glm::vec2(150, 200)) << "the child moved along";
    EXPECT_EQ(bar.FillAmount(), 0.0f);
    EXPECT_EQ(bar.Alpha(), 0.25f);
    EXPECT_EQ(group.Alpha(), 0.5f);
}

}  // namespace
}  // namespace tb::ui::test
