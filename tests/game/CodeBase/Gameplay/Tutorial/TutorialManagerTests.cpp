/*
 * Plays the tutorial through the goal popup's event and simulated taps, then checks what is shown,
 * how far it has moved and what has been saved. The fixture builds the joystick, finger and hints
 * without a manager; Begin adds the store and the manager and loads the progress, so a test calls
 * it before Go or Touch. Go starts step 1 and a touch moves on to step 2. Time is stepped in
 * frames, so the checks fall at known moments of the animations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "CodeBase/Game/SaveLoad/SaveLoadService.h"
#include "CodeBase/Gameplay/Tutorial/TutorialFinger.h"
#include "CodeBase/Gameplay/Tutorial/TutorialManager.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/Joystick/JoystickFixture.h"
#include "tests/support/LogCapture.h"

namespace Pomrel::Gameplay::Tutorial {
namespace {

using tb::ui::test::ExpectNear;
using testing::ElementsAre;

// The floating joystick of the fixture (its ring 120 high), a finger and the two hints in the
// tutorial's object, and the progress kept in a store of a fresh data folder. Begin loads the progress,
// as a level start does, from a store that may already hold a record.
class TutorialTest : public joystick_test::JoystickFixture {
protected:
    // The flare, the finger and both hints start inactive, so a part that a test finds shown was
    // turned on by the code under test. The manager is left to Begin, because the store must first
    // be given its optional record.
    TutorialTest() {
        joystick = &Floating(true, true);
        tutorial = &GetWorld().GetScene().CreateObject("Tutorial", &CanvasTransform());
        tutorial->AddComponent<tb::ui::RectTransform>();
        // One test destroys the tutorial itself, after which the plain pointer dangles. The weak
        // reference lets the destructor tell whether there is still something to destroy.
        tutorialAlive = tutorial;
        tb::GameObject& flare = MakeRect("Flare", tutorial->GetTransform()).GetGameObject();
        flare.SetActive(false);
        tb::ui::RectTransform& fingerRect = MakeRect("Finger", tutorial->GetTransform(), {.Size = {44, 58}});
        // In the 44 by 58 rectangle this pivot lies 15.84 from the left and 53.36 from the bottom.
        // The object's position refers to that point, so comparing it with the knob compares the
        // fingertip and not the middle of the picture.
        fingerRect.SetPivot({0.36f, 0.92f});
        fingerRect.GetGameObject().SetActive(false);
        finger = &fingerRect.GetGameObject().AddComponent<TutorialFinger>(
            TutorialFinger::Settings{.Flare = &flare});
        hint = &Hint("Hint", {0, 100});
        // The height of 40 is the start of this hint's rise: the tests expect it to hold at 40 and
        // to end at 140.
        hint2 = &Hint("Hint2", {0, 40});
    }

    // The tutorial goes while the services it unregisters from are still here.
    ~TutorialTest() override {
        // A destructor's body runs before the members are destroyed, so saves still exists here.
        // The flush carries out the destruction now instead of leaving it for later.
        if (tb::GameObject* alive = tutorialAlive.Get()) GetWorld().GetScene().Destroy(*alive);
        GetWorld().GetScene().FlushDestroyed();
    }

    void Begin(const std::string& storedProgress = "") {
        // The record has to be on disk before the store is created over the same folder. The
        // temporary stream closes at the end of this statement, which flushes the text to the
        // file.
        if (!storedProgress.empty()) std::ofstream(data / "store.json") << storedProgress;
        GetWorld().AddSubsystem<tb::services::KeyValueStore>(GetWorld().GetEvents(), data.Path());
        manager =
            &tutorial->AddComponent<TutorialManager>(TutorialManager::Settings{.Finger = finger,
                                                                               .TutorialText = hint,
                                                                               .TutorialTextStep2 = hint2,
                                                                               .FloatingJoystick = joystick});
        // The manager is given its services before the load, so it is already in place when the
        // progress arrives.
        manager->Construct(saves, bus);
        saves.LoadProgress();
    }
    void Go() { bus.Raise<Game::PopupGoalGoButtonClicked>(); }
    void Touch() { Tap({150, 50}); }
    // Adding 0.5 before the cast rounds to the nearest frame at 60 a second, so a product just
    // under a whole number loses no frame: 1.6 s gives 96 frames and 0.55 s gives 33.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    bool Shown(const tb::Component& part) const { return part.GetGameObject().ActiveSelf(); }
    bool AnythingShown() const { return Shown(*hint) || Shown(*hint2) || Shown(*finger); }
    glm::vec2 FingerAt() const { return finger->GetRectTransform().AnchoredPosition(); }
    float Hint2Y() const { return hint2->GetRectTransform().AnchoredPosition().y; }
    std::string Stored() const { return GetStore().GetString(Game::SaveLoadService::ProgressKey); }
    // The cast lets const helpers such as Stored reach the world. The store exists from Begin on,
    // so this must not be called earlier.
    tb::services::KeyValueStore& GetStore() const {
        return const_cast<TutorialTest*>(this)->GetWorld().GetSubsystem<tb::services::KeyValueStore>();
    }

    tb::test::LogCapture log;
    tb::test::TempFolder data;
    tb::test::EventCapture events{GetWorld().GetEvents()};
    Game::SaveLoadService saves;
    VirtualJoystickFloating* joystick = nullptr;
    tb::GameObject* tutorial = nullptr;
    tb::WeakRef<tb::GameObject> tutorialAlive;
    TutorialFinger* finger = nullptr;
    tb::ui::Text* hint = nullptr;
    tb::ui::Text* hint2 = nullptr;
    TutorialManager* manager = nullptr;

private:
    tb::ui::Text& Hint(const char* name, glm::vec2 at) {
        tb::ui::RectTransform& rect =
            MakeRect(name, tutorial->GetTransform(), {.Position = at, .Size = {300, 40}});
        rect.GetGameObject().SetActive(false);
        return rect.GetGameObject().AddComponent<tb::ui::Text>();
    }
};

TEST_F(TutorialTest, GoShowsTheHintAndTheFingerSlidingUpFromTheKnobOverAndOver) {
    Begin();
    Go();
    EXPECT_TRUE(Shown(*hint));
    ExpectNear(glm::vec2(finger->GetTransform().Position()),
               glm::vec2(joystick->Handle().GetTransform().Position()), "the fingertip on the knob");
    // Taken before any frame runs, so it is the position at the knob that later heights are
    // measured from.
    glm::vec2 start = FingerAt();

    float highest = start.y, last = start.y;
    int restarts = 0;
    // 150 frames are 2.5 s: two whole rounds of one second and half of a third, hence two
    // restarts.
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        ASSERT_TRUE(Shown(*finger)) << "each round hides it and the next shows it again in the same frame";
        EXPECT_EQ(FingerAt().x, start.x);
        EXPECT_GE(FingerAt().y, start.y);
        highest = std::max(highest, FingerAt().y);
        // A fall of more than 30 within one frame is a jump from near the top of the 60 unit slide
        // back to the knob, so it counts as one new round.
        if (FingerAt().y < last - 30) ++restarts;
        last = FingerAt().y;
    }
    // Heights are sampled once a frame, and the frame that ends a round may already show the
    // finger back at the knob, so the exact top can be missed.
    EXPECT_NEAR(highest, start.y + 60, 0.5f) << "half the joystick's height in a second";
    EXPECT_EQ(restarts, 2) << "back at the knob after each second, in 2.5 s";
    EXPECT_TRUE(Shown(*hint));
}

TEST_F(TutorialTest, TheFirstTouchEndsStep1AndShowsTheSecondHintThatRisesAndFadesThenItIsStoredAsPassed) {
    Begin();
    Go();
    RunFor(0.5f);
    ASSERT_TRUE(Shown(*finger));
    Touch();
    EXPECT_FALSE(Shown(*finger)) << "even in the middle of its slide";
    EXPECT_FALSE(Shown(*hint));
    // The pass is already stored right after the touch, before the second hint has played.
    EXPECT_THAT(Stored(), testing::HasSubstr("\"TutorialPassed\":true"));
    EXPECT_THAT(events.Names("save"), ElementsAre("Progress"));

    // The checks come about 1.6, 2.2 and 2.75 s after the touch: just before the 1.7 s hold ends,
    // midway through the one second rise from 40 to 140, and just past the end at 2.7 s.
    RunFor(1.6f);
    EXPECT_TRUE(Shown(*hint2));
    EXPECT_EQ(Hint2Y(), 40) << "held for 1.7 s";
    EXPECT_EQ(hint2->Alpha(), 1);
    RunFor(0.6f);
    EXPECT_GT(Hint2Y(), 40);
    EXPECT_LT(Hint2Y(), 140);
    EXPECT_GT(hint2->Alpha(), 0);
    EXPECT_LT(hint2->Alpha(), 1);
    RunFor(0.55f);
    EXPECT_FALSE(Shown(*hint2)) << "gone at 2.7 s";
    EXPECT_EQ(Hint2Y(), 140);
    EXPECT_FALSE(Shown(*finger));
}

TEST_F(TutorialTest, OncePassedNothingShowsAgainAndNothingMoreIsSaved) {
    Begin();
    Touch();  // before go: straight to step 2
    // Three seconds outlast the 2.7 s of the second hint, so anything shown at the end would come
    // from the later Go and Touch.
    RunFor(3);
    Go();
    Touch();
    RunFor(1);
    EXPECT_FALSE(AnythingShown());
    EXPECT_THAT(events.Names("save"), ElementsAre("Progress")) << "saved once";
    EXPECT_THAT(Stored(), testing::HasSubstr("\"TutorialPassed\":true"));
}

TEST_F(TutorialTest, AfterARestartAStoredPassKeepsTheTutorialSilent) {
    // The store's file maps the key to a string that is itself JSON, which is why the inner quotes
    // are escaped.
    Begin(R"({"Progress": "{\"Level\":3,\"TutorialPassed\":true}"})");
    Go();
    RunFor(0.5f);
    Touch();
    RunFor(0.5f);
    EXPECT_FALSE(AnythingShown());
    EXPECT_TRUE(events.Names("save").empty());
}

TEST_F(TutorialTest, ASecondGoReplacesTheLoopSoTheTouchStopsIt) {
    Begin();
    Go();
    RunFor(0.3f);
    Go();
    RunFor(0.3f);
    Touch();
    // If the first loop were still running beside the second, the touch would stop one and the
    // other would show the finger again at its next round. Two seconds of frames cover more than a
    // whole round.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_FALSE(Shown(*finger)) << "frame " << frame;
    }
}

TEST_F(TutorialTest, ADisabledTutorialHearsNothingEvenWhenEnabledAgain) {
    Begin();
    // Disabling ends the listening for both the event and the touch, and enabling does not bring
    // it back.
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    Go();
    Touch();
    RunFor(0.5f);
    EXPECT_FALSE(AnythingShown());
    EXPECT_TRUE(events.Names("save").empty());
}

TEST_F(TutorialTest, ItsAnimationsEndSilentlyWithTheTutorial) {
    Begin();
    Go();
    RunFor(0.5f);
    Touch();
    RunFor(0.1f);
    // The second hint is 0.1 s into its 2.7 s here, so the 3 s that follow run past the point
    // where its animation would have ended on destroyed objects.
    GetWorld().GetScene().Destroy(*tutorial);
    RunFor(3);
    EXPECT_EQ(GetWorld().GetScene().Find("Finger"), nullptr);
}

}  // namespace
}  // namespace Pomrel::Gameplay::Tutorial
