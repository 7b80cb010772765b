#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace tb::ui::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (GameObject* object : objects) names.push_back(object->Name());
    return names;
}

// A gallery: a 200 x 200 viewport at (100, 50)-(300, 250) on the 400 x 300 screen, masking a content
// that spans its width from its top edge, with seven 80 x 80 item buttons in two columns, 10 apart,
// 5 in from the top: four rows, 360 high, so the content scrolls 160.
class ScrollViewTest : public UiFixture {
protected:
    ScrollViewTest() {
        GameObject& view =
            MakeTarget("Viewport", CanvasTransform(), {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 200}});
        view.GetComponent<Image>()->SetColor({1, 1, 1, 0});
        view.AddComponent<RectMask>();
        scroll = &view.AddComponent<ScrollRect>();
        content = &MakeRect("Content", view.GetTransform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
        scroll->SetContent(content);
        grid = &content->GetGameObject().AddComponent<GridLayout>();
        grid->CellSize = {80, 80};
        grid->Spacing = {10, 10};
        grid->Columns = 2;
        grid->Padding = 5;
        for (int i = 0; i < 7; ++i) {
            GameObject& item = MakeTarget("Item" + std::to_string(i), content->GetTransform());
            items.push_back(&item.AddComponent<Button>());
        }
        GetCanvas().Refresh();
    }

    glm::vec2 Centre(int item) { return RectTransformUtility::ScreenCenter(RectTransform::Of(*items[item])); }
    float Scrolled() { return content->AnchoredPosition().y; }

    ScrollRect* scroll;
    RectTransform* content;
    GridLayout* grid;
    std::vector<Button*> items;
};

TEST_F(ScrollViewTest, TheGridFillsRowsFromTheTopCentredAndTheContentFitsThem) {
    EXPECT_NEAR(content->GetRect().Size.y, 360, 1e-3f);
    // The two columns take 170 of the 200: 15 on either side.
    ExpectNear(Centre(0), {155, 205}, "first");
    ExpectNear(Centre(1), {245, 205}, "second, same row");
    ExpectNear(Centre(3), {245, 115}, "fourth, second row");
    ExpectNear(Centre(6), {155, -65}, "seventh, alone in the last row");
    EXPECT_EQ(RectTransform::Of(*items[6]).GetRect().Size, glm::vec2(80, 80));
}

TEST_F(ScrollViewTest, DragsScrollWithTheFingerAndStopAtEitherEnd) {
    Press({200, 150});  // between the columns: on the viewport
    MoveTo({200, 170});
    EXPECT_NEAR(Scrolled(), 20, 1e-3f) << "from the press on, the threshold included";
    MoveTo({200, 200});
    EXPECT_NEAR(Scrolled(), 50, 1e-3f);
    MoveTo({260, 400});
    EXPECT_NEAR(Scrolled(), 160, 1e-3f) << "the content's bottom on the viewport's bottom";
    EXPECT_EQ(content->AnchoredPosition().x, 0) << "only vertically";
    MoveTo({200, 60});
    EXPECT_NEAR(Scrolled(), 0, 1e-3f) << "the content's top on the viewport's top";
    Release({200, 60});
    ExpectNear(Centre(0), {155, 205}, "back where it began");
}

TEST_F(ScrollViewTest, ADragFromAButtonScrollsAndReleasesItWithoutAClick) {
    int clicks = 0;
    items[0]->OnClick.AddListener([&] { ++clicks; });
    Press({155, 205});
    EXPECT_TRUE(items[0]->IsPressed());
    MoveTo({155, 230});
    EXPECT_FALSE(items[0]->IsPressed()) << "let go as the drag begins";
    EXPECT_NEAR(Scrolled(), 25, 1e-3f);
    Release({155, 230});
    EXPECT_EQ(clicks, 0) << "though the release is over the same button";
    Tap(Centre(0));
    EXPECT_EQ(clicks, 1) << "a tap still clicks";
}

TEST_F(ScrollViewTest, OutsideTheViewportTheContentIsNotHit) {
    // The fifth item reaches below the viewport, from y = -15 to 65.
    EXPECT_THAT(Names(Events().RaycastAll({155, 60})), ElementsAre("Item4", "Viewport"));
    EXPECT_EQ(Events().Raycast({155, 30}), nullptr) << "the item's part below the viewport";
    int clicks = 0;
    items[4]->OnClick.AddListener([&] { ++clicks; });
    Tap({155, 30});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, AContentThatShrinksIsPulledBackToTheTop) {
    Press({200, 150});
    MoveTo({200, 400});
    Release({200, 400});
    ASSERT_NEAR(Scrolled(), 160, 1e-3f);
    // As the gallery clears its items when it opens again; they go at the end of the frame.
    for (int i = 2; i < 7; ++i) GetWorld().GetScene().Destroy(items[i]->GetGameObject());
    GetCanvas().Refresh();
    EXPECT_NEAR(content->GetRect().Size.y, 90, 1e-3f) << "the dying items no longer count";
    EXPECT_NEAR(Scrolled(), 0, 1e-3f);
    Frames(1);
    EXPECT_EQ(content->GetTransform().ChildCount(), 2);
}

TEST_F(ScrollViewTest, TheContentAndItsButtonsGoneMidDragAreNoFault) {
    Press({155, 205});
    MoveTo({155, 230});
    GetWorld().GetScene().Destroy(content->GetGameObject());
    MoveTo({155, 260});  // the content goes at the end of this frame
    MoveTo({155, 290});
    Release({155, 290});
    EXPECT_EQ(scroll->Content(), nullptr);
    EXPECT_EQ(Events().Raycast({155, 205})->Name(), "Viewport");
}

}  // namespace
}  // namespace tb::ui::test
