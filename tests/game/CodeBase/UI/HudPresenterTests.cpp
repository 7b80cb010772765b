/*
 * Checks how fill percentages and the stored level reach the texts and bars of the HUD. Fill
 * events travel over the bus to the presenters, which take them only between the start and the
 * finish of a game, while a level start sets both back to zero. A percentage is rounded to a whole
 * number first, and text and bar both follow that number, so they agree. The picture bar eases to
 * its value and needs time to pass before it can be checked, whereas the segment bar is right as
 * soon as the event has been raised.
 */
#include <gtest/gtest.h>

#include "CodeBase/Game/EventBusEvents/ImageFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/ImagePainted.h"
#include "CodeBase/Game/EventBusEvents/SegmentFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentPainted.h"
#include "CodeBase/UI/HUD/FillPercent.h"
#include "CodeBase/UI/HUD/ImageFilledPercentPresenter.h"
#include "CodeBase/UI/HUD/LevelProgressHudView.h"
#include "CodeBase/UI/HUD/SegmentFilledPercentPresenter.h"
#include "tests/game/CodeBase/UI/GameUiFixture.h"
#include "tests/support/LogCapture.h"

namespace Pomrel::UI::HUD {
namespace {

// A tie goes to the even side, so 12.5 gives 12 but 13.5 gives 14. The halves used here are exact
// in a float and therefore real ties, while 50.51 lies above one and goes up to 51.
TEST(FillPercent, RoundsHalvesToTheEvenNeighbour) {
    const std::pair<float, int> cases[] = {{0, 0},       {0.49f, 0},   {0.5f, 0},   {1.5f, 2},   {12.5f, 12},
                                           {13.5f, 14},  {48.5f, 48},  {49.5f, 50}, {50.5f, 50}, {50.51f, 51},
                                           {99.5f, 100}, {99.6f, 100}, {100, 100}};
    for (auto [percent, rounded] : cases) EXPECT_EQ(FillPercent::Round(percent), rounded) << percent;
    EXPECT_EQ(FillPercent::Text(49), "49%");
}

// The two fill presenters and the level view share one Hud object, so destroying that object takes
// all three away together.
class HudPresenterTest : public test::GameUiFixture {
protected:
    HudPresenterTest() {
        tb::GameObject& hud = Make("Hud");
        imageText = &MakeText("ImagePercent", &hud);
        imageFill = &MakeImage("ImageFill", &hud);
        image = &hud.AddComponent<ImageFilledPercentPresenter>(*imageText, *imageFill);
        image->Construct(gameManager, bus);
        segment = &hud.AddComponent<SegmentFilledPercentPresenter>();
        // This presenter gets its text and image through fields, not through its constructor, so
        // they are filled in before Construct connects it.
        segment->Text = &MakeText("SegmentPercent", &hud);
        segment->FillImage = &MakeImage("SegmentFill", &hud);
        segment->Construct(gameManager, bus);
        currentLevel = &MakeText("Current", &hud);
        nextLevel = &MakeText("Next", &hud);
        levelView = &hud.AddComponent<LevelProgressHudView>(*currentLevel, *nextLevel);
        levelView->Construct(gameManager, saveLoad);
    }

    // The presenter handles the event inside this call, so a test can read the text straight
    // afterwards without running a frame.
    void RaiseImage(float percent) {
        Game::ImageFillPercentChanged changed;
        changed.FillPercent = percent;
        bus.Raise(changed);
    }
    void RaiseSegment(float percent) {
        Game::SegmentFillPercentChanged changed;
        changed.FillPercent = percent;
        bus.Raise(changed);
    }

    // As a member it captures from before the constructor body on. Tests that look for a message
    // clear it first, so that earlier lines do not count.
    tb::test::LogCapture logs;
    tb::ui::Text* imageText = nullptr;
    tb::ui::Image* imageFill = nullptr;
    ImageFilledPercentPresenter* image = nullptr;
    SegmentFilledPercentPresenter* segment = nullptr;
    tb::ui::Text* currentLevel = nullptr;
    tb::ui::Text* nextLevel = nullptr;
    LevelProgressHudView* levelView = nullptr;
};

TEST_F(HudPresenterTest, ThePictureBarEasesToTheRoundedPercentage) {
    // Without a running game the presenters would ignore the events below.
    gameManager.StartGame();
    const std::pair<float, const char*> cases[] = {{48.5f, "48%"}, {50.5f, "50%"}, {99.6f, "100%"}};
    for (auto [percent, text] : cases) {
        SCOPED_TRACE(percent);
        // Each case goes on from where the bar stopped: the second runs from 0.48 to 0.50 and the
        // third from 0.50 to 1. The targets differ, so the division in `gone` is never by zero.
        const float from = imageFill->FillAmount();
        // 48.5 rounds to 48 and gives 0.48. The float divisor matters, since whole-number division
        // would turn everything below 100 into 0.
        const float to = FillPercent::Round(percent) / 100.0f;
        RaiseImage(percent);
        EXPECT_EQ(imageText->GetText(), text);
        // The share of the way from `from` to `to` the bar has gone.
        auto gone = [&] { return (imageFill->FillAmount() - from) / (to - from); };
        // Two frames are enough to show that the bar has moved but has not jumped.
        Frames(2);
        EXPECT_GT(gone(), 0) << "under way";
        EXPECT_LT(gone(), 0.2f);
        RunFor(ImageFilledPercentPresenter::FillSeconds / 2);
        EXPECT_LT(gone(), 0.9f) << "still easing half way through";
        // Both halves and the two frames before them add up to more than FillSeconds, so the bar
        // must now stand exactly at its target.
        RunFor(ImageFilledPercentPresenter::FillSeconds / 2);
        EXPECT_FLOAT_EQ(imageFill->FillAmount(), to);
    }
}

// The paint button can finish the last segment at 85 %: the picture is whole all the same.
TEST_F(HudPresenterTest, AFinishedPictureReadsAHundredWhateverItsLastMeasurement) {
    gameManager.StartGame();
    // 97.4 would read 97%, so the 100% below can only come from the ImagePainted event.
    RaiseImage(97.4f);
    bus.Raise<Game::ImagePainted>();
    EXPECT_EQ(imageText->GetText(), "100%");
    // The text changes at once, but the bar still has to ease to the end.
    RunFor(ImageFilledPercentPresenter::FillSeconds);
    EXPECT_FLOAT_EQ(imageFill->FillAmount(), 1.0f);
}

// No time passes between an event and its checks, so the bar has to be set inside the event. The
// reset after SegmentPainted must be just as immediate.
TEST_F(HudPresenterTest, TheSegmentBarIsSetAtOnceAndAPaintedSegmentResetsIt) {
    gameManager.StartGame();
    RaiseSegment(48.5f);
    EXPECT_EQ(segment->Text->GetText(), "48%");
    EXPECT_FLOAT_EQ(segment->FillImage->FillAmount(), 0.48f);
    RaiseSegment(99.6f);
    EXPECT_FLOAT_EQ(segment->FillImage->FillAmount(), 1.0f);
    bus.Raise<Game::SegmentPainted>();
    EXPECT_EQ(segment->Text->GetText(), "0%");
    EXPECT_EQ(segment->FillImage->FillAmount(), 0);
}

// Measurements count from the start of a game to its finish; a level start reads 0% on both.
TEST_F(HudPresenterTest, FillsAreShownOnlyWhileAGameRunsAndEachLevelStartsAtZero) {
    // No game has started yet, so both texts must keep their empty initial state.
    RaiseImage(40);
    RaiseSegment(40);
    EXPECT_EQ(imageText->GetText(), "");
    EXPECT_EQ(segment->Text->GetText(), "");

    gameManager.StartGame();
    RaiseImage(40);
    RaiseSegment(40);
    gameManager.FinishGame();
    // The game is over, so 80 is dropped and both texts keep the 40 they got while it ran.
    RaiseImage(80);
    RaiseSegment(80);
    EXPECT_EQ(imageText->GetText(), "40%");
    EXPECT_EQ(segment->Text->GetText(), "40%");

    // Gives the picture bar time to fill, so that the exact zero after the level start shows a
    // reset at once and not an easing that had barely begun.
    RunFor(1);
    logs.Clear();
    gameManager.StartLevel();
    EXPECT_EQ(imageText->GetText(), "0%");
    EXPECT_EQ(imageFill->FillAmount(), 0);
    EXPECT_EQ(segment->Text->GetText(), "0%");
    EXPECT_EQ(segment->FillImage->FillAmount(), 0);
    // The segment presenter logs this on a level start. The last test in this group relies on it,
    // taking its absence to mean that the presenter was not called.
    EXPECT_TRUE(logs.Contains("VAR"));
}

TEST_F(HudPresenterTest, TheLevelTextsShowTheStoredLevelAndTheNextInYellow) {
    // StoreProgress writes only the save. The load brings it into the progress, and the level
    // start then makes the view read it.
    StoreProgress(3);
    saveLoad.LoadProgress();
    gameManager.StartLevel();
    EXPECT_EQ(currentLevel->GetText(), "Level <color=yellow>3");
    EXPECT_EQ(nextLevel->GetText(), "Level <color=yellow>4");
}

// Destroyed presenters leave the lifecycle, so a later level start or game start reaches none of them.
TEST_F(HudPresenterTest, DestroyedPresentersLeaveTheLifecycle) {
    // The two fill presenters count three times each and the level view once: 2 * 3 + 1 = 7.
    ASSERT_EQ(gameManager.ListenerCount(), 7u)
        << "both fill presenters in three registries, the level texts in one";
    scene.Destroy(levelView->GetGameObject());
    // Carries out the pending destruction now, so the count can be checked without running a
    // frame.
    scene.FlushDestroyed();
    ASSERT_EQ(gameManager.ListenerCount(), 0u);
    logs.Clear();
    gameManager.StartLevel();
    gameManager.StartGame();
    RaiseImage(30);
    RaiseSegment(30);
    EXPECT_FALSE(logs.Contains("VAR")) << "the segment presenter's level start";
}

}  // namespace
}  // namespace Pomrel::UI::HUD
