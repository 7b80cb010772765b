/*
 * Plays the win popup on a world without a window, stepping frames by hand and reading the text,
 * the ball's fill and the objects' active flags. Showing it through the popup manager starts a
 * count up to 100% while the ball empties, and pressing the button runs the action passed as
 * payload and then hides the popup. The default timing is chosen so that every frame moves the
 * count by a round 25%.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/PopupPayloads.h"
#include "CodeBase/UI/Popups/WinPopupView.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pomrel::UI::Popups {
namespace {

TEST(WinPopupViewText, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float Percent;
        const char* Text;
    };
    // 37.49 lies below the half and goes down to 37. The two exact halves go in opposite
    // directions, 12.5 to 12 and 13.5 to 14.
    for (Case c : {Case{12.5f, "12%"}, Case{13.5f, "14%"}, Case{0, "0%"}, Case{99.6f, "100%"}, Case{37.49f, "37%"}})
        EXPECT_EQ(WinPopupView::PercentLine(c.Percent), c.Text) << c.Percent;
}

// The win view on a bare world with tasks and tweens, its parts as children, the popup manager over a
// HUD, and frames of `frame` seconds.
class WinPopupViewTest : public testing::Test {
protected:
    // With a fill of 2 s and frames of 0.5 s, one frame is a quarter of the count.
    explicit WinPopupViewTest(float fillDur = 2, float frame = 0.5f) : runner(world, frame) {
        // Raises the limit on a frame's time step above 0.5 s, so that the long frames are counted
        // in full.
        world.GetTime().SetMaximumDeltaTime(1);
        tb::GameObject& root = scene.CreateObject("WinPopup");
        percent = &root.CreateChild("Percent").AddComponent<tb::ui::Text>();
        ball = &root.CreateChild("Ball").AddComponent<tb::ui::Image>();
        background = &root.CreateChild("Background").AddComponent<tb::ui::Image>();
        next = &root.CreateChild("ContinueButton").AddComponent<tb::ui::Button>();
        // The settings hold plain pointers to the parts, so the parts are created first.
        view = &root.AddComponent<WinPopupView>(WinPopupView::Settings{.PercentText = percent,
                                                                       .Background = background,
                                                                       .BallImage = ball,
                                                                       .ContinueButton = next,
                                                                       .FillDur = fillDur});
        popups._popupsDic.Dictionary = {{PopupType::Win, view}};
        popups.Construct(hud);
        view->Construct(sounds, channels, popups);
        // Popup and backdrop both start hidden, so a test can see that showing the popup turns
        // each of them on.
        root.SetActive(false);
        background->GetGameObject().SetActive(false);
    }

    // The action is wrapped as a WinPayload before it goes into the std::any, because any_cast
    // needs the exact type and a bare lambda would not match.
    void Show(WinPayload payload) { popups.ShowPopup(PopupType::Win, std::any(std::move(payload))); }
    // The text after each of the next `frames` frames.
    std::vector<std::string> Count(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            // The frame runs first and the text is read after it, so the first entry is what the
            // player sees at the end of the first frame.
            runner.Step();
            shown.push_back(percent->GetText());
        }
        return shown;
    }

    tb::World world;
    tb::task::TaskScheduler& tasks = world.AddSubsystem<tb::task::TaskScheduler>(world);
    tb::tween::TweenManager& tweens = world.AddSubsystem<tb::tween::TweenManager>(world.GetTime());
    tb::app::HeadlessRunner runner;
    tb::Scene& scene = world.GetScene();
    Catalogs::SoundCatalog sounds;
    Game::GeneralAudioSource& channels = scene.CreateObject("Channels").AddComponent<Game::GeneralAudioSource>();
    HUD::HudManager& hud = scene.CreateObject("Hud").AddComponent<HUD::HudManager>();
    PopupManager& popups = scene.CreateObject("Popups").AddComponent<PopupManager>();
    tb::ui::Text* percent = nullptr;
    tb::ui::Image* ball = nullptr;
    tb::ui::Image* background = nullptr;
    tb::ui::Button* next = nullptr;
    WinPopupView* view = nullptr;
};

TEST_F(WinPopupViewTest, CountsToAHundredWhileTheBallEmpties) {
    Show([] {});
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_TRUE(background->GetGameObject().ActiveSelf());
    EXPECT_EQ(ball->FillAmount(), 1) << "full from the moment the popup shows";
    // The first frame still shows 0%, and each later one adds 0.5 / 2, so 100% comes on the fifth.
    EXPECT_THAT(Count(5), testing::ElementsAre("0%", "25%", "50%", "75%", "100%"));
    runner.RunFor(1);
    EXPECT_EQ(ball->FillAmount(), 0);
    EXPECT_EQ(percent->GetText(), "100%");
}

TEST_F(WinPopupViewTest, HidingStopsTheCountAndTheFill) {
    Show([] {});
    // After three frames the count stands at 50%, well short of its end.
    Count(3);
    popups.HidePopup(PopupType::Win, true);
    float fill = ball->FillAmount();
    // Three seconds would be enough to finish the 2 s count, so unchanged values mean that it
    // really stopped.
    runner.RunFor(3);
    EXPECT_EQ(percent->GetText(), "50%");
    EXPECT_EQ(ball->FillAmount(), fill);
    EXPECT_TRUE(background->GetGameObject().ActiveSelf()) << "the manager's hide leaves the backdrop on";
}

// Continue runs the payload, then hides the popup with the HUD back; a second show replaces both.
TEST_F(WinPopupViewTest, ContinueRunsTheLatestPayloadOnceThenHidesThePopup) {
    std::vector<std::string> calls;
    Show([&] { calls.push_back("first"); });
    // The payload records the popup's active flag while it runs. The 1 in "second 1" shows that
    // the popup was still up, so hiding comes afterwards.
    Show([&] { calls.push_back("second " + std::to_string(view->GetGameObject().ActiveSelf())); });
    hud.HideHud();
    next->OnClick.Invoke();
    EXPECT_THAT(calls, testing::ElementsAre("second 1"));
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_TRUE(hud.GetGameObject().ActiveSelf());
}

TEST_F(WinPopupViewTest, APayloadThatIsNoActionFailsAfterTheShowHasStarted) {
    // The std::any holds an int, so the cast to the action type throws, but by then the popup is
    // open and its count has begun. The frames below show that the count goes on after the
    // exception.
    EXPECT_THROW(popups.ShowPopup(PopupType::Win, std::any(7)), std::bad_any_cast);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_THAT(Count(2), testing::ElementsAre("0%", "25%"));
}

class InstantWinPopupViewTest : public WinPopupViewTest {
protected:
    // A fill time of zero with ordinary 60 Hz frames, to cover the case with no duration to divide
    // the progress by.
    InstantWinPopupViewTest() : WinPopupViewTest(0, 1.0f / 60) {}
};

TEST_F(InstantWinPopupViewTest, ANoughtSecondFillShowsAHundredAtOnce) {
    Show([] {});
    // There is no leading 0% as in the timed count: the first frame already shows the end values.
    EXPECT_THAT(Count(1), testing::ElementsAre("100%"));
    EXPECT_EQ(ball->FillAmount(), 0);
}

}  // namespace
}  // namespace Pomrel::UI::Popups
