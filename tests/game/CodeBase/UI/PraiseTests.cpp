/*
 * Checks the praise text of the HUD and the flare that spins beside it. A praise run takes a word
 * and a colour from the pools, pops and wobbles the text, holds it, then moves, tilts and fades it
 * until it is hidden, with confetti alongside. The tests step the clock to moments worked out from
 * the step, hold and move times and look at the text there. Every run uses the same text object,
 * so a run that is cut short must put its scale, angle and opacity back. Confetti instances are
 * children of the praise object and are taken again once hidden.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CodeBase/UI/Feedbacks/PunchRotationFeedback.h"
#include "CodeBase/UI/Feedbacks/PunchScaleFeedback.h"
#include "CodeBase/UI/HUD/PaintFeedbackText.h"
#include "CodeBase/UI/HUD/UiFlare.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "tests/game/CodeBase/UI/GameUiFixture.h"
#include "tests/support/LogCapture.h"

namespace Pomrel::UI::HUD {
namespace {

// A run lasts kStepSeconds, then HoldSeconds, then kMoveSeconds. The tests derive their waits from
// these, so a change here moves their checkpoints too.
constexpr float kStepSeconds = 0.5f;
constexpr float kMoveSeconds = 0.6f;
// The choice from these pools differs from run to run, so the tests can ask only whether the
// result is one of them.
const std::vector<std::string> kWords{"Great!", "Awesome!", "Perfect!"};
const std::vector<glm::vec4> kColours{{1, 0, 0, 1}, {0, 0.6f, 0, 1}};

tb::Template Confetti() {
    return tb::Template("Confetti", [](tb::GameObject& root) {
        auto& system = root.AddComponent<tb::particles::ParticleSystem>();
        // It does not start by itself, so finding it playing shows that the run started it.
        system.Main().PlayOnAwake = false;
        system.Main().Looping = false;
    });
}

// Angles compared on the circle.
float AngleBetween(float a, float b) {
    // Angles of 350 and 10 differ by 340, and the smaller of 340 and 360 - 340 is 20. Taking the
    // remainder first drops whole turns, so 370 and 10 are 0 apart.
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

class PraiseTest : public test::GameUiFixture {
protected:
    PraiseTest() {
        tb::GameObject& praise = Make("PaintFeedback");
        text = &MakeText("PraiseText", &praise);
        // The text starts hidden, so seeing it means that a run has begun.
        text->GetGameObject().SetActive(false);
        auto& player = praise.AddComponent<tb::feedback::FeedbackPlayer>();
        // The pop is feedback 0 and the wobble feedback 1. EachStepSwingsAndComesBackToRest picks
        // them by that index.
        auto& pop = player.AddFeedback<Feedbacks::PunchScaleFeedback>();
        pop.Target = text->GetGameObject();
        pop.SwingDuration = kStepSeconds;
        auto& wobble = player.AddFeedback<Feedbacks::PunchRotationFeedback>();
        wobble.Target = text->GetGameObject();
        wobble.SwingDuration = kStepSeconds;
        feedback =
            &praise.AddComponent<PaintFeedbackText>(PaintFeedbackText::Settings{.MmfPlayer = &player,
                                                                                .MoveDur = kMoveSeconds,
                                                                                .Text = text,
                                                                                .ColorPool = kColours,
                                                                                .TextPool = kWords,
                                                                                .Confetti = Confetti()});
    }

    // The confetti instances under the praise, shown or hidden.
    std::vector<tb::GameObject*> ConfettiInstances() const {
        std::vector<tb::GameObject*> found;
        for (tb::Transform* child : feedback->GetTransform().Children()) {
            // A destroyed object can stay among the children until the destruction is carried out,
            // so pending ones are left out of the count.
            if (child->GetGameObject().Name() == "Confetti" && !child->GetGameObject().DestroyPending())
                found.push_back(&child->GetGameObject());
        }
        return found;
    }
    // The one shown, if any.
    tb::GameObject* ConfettiInstance() const {
        for (tb::GameObject* confetti : ConfettiInstances()) {
            if (confetti->ActiveSelf()) return confetti;
        }
        return nullptr;
    }
    bool Shown() const { return text->GetGameObject().ActiveSelf(); }

    tb::ui::Text* text = nullptr;
    PaintFeedbackText* feedback = nullptr;
};

TEST_F(PraiseTest, AWordPopsWithConfettiThenDriftsTiltsAndFadesAway) {
    glm::vec3 start = text->GetTransform().Position();
    feedback->PlayFullRandom();
    ASSERT_TRUE(Shown());
    EXPECT_NE(std::find(kWords.begin(), kWords.end(), text->GetText()), kWords.end());
    EXPECT_NE(std::find(kColours.begin(), kColours.end(), text->Color()), kColours.end());
    tb::GameObject* confetti = ConfettiInstance();
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(confetti->GetComponent<tb::particles::ParticleSystem>()->IsPlaying());

    // Stops 0.05 s before the hold ends, when the fade must not have begun.
    RunFor(kStepSeconds + PaintFeedbackText::HoldSeconds - 0.05f);
    EXPECT_EQ(text->Alpha(), 1) << "held";
    // Finishes the hold and runs the move to two frames before its end: the text is almost gone
    // and almost at its final place, but not hidden yet.
    RunFor(0.05f + kMoveSeconds - 2 * kFrame);
    EXPECT_TRUE(Shown());
    EXPECT_LT(text->Alpha(), 0.05f);
    EXPECT_NEAR(text->GetTransform().Position().y, start.y + PaintFeedbackText::Drift.y, 0.05f);
    // The tilt is measured from zero on the circle, so a turn to either side counts alike: -10
    // degrees may read back as 350 and still gives 10.
    EXPECT_NEAR(AngleBetween(text->GetTransform().EulerAngles().z, 0), PaintFeedbackText::TiltDegrees, 0.5f);
    // One frame more than was held back above, which carries the run past its end.
    RunFor(3 * kFrame);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ConfettiInstance(), nullptr) << "hidden";
}

// The confetti is made when the praise wakes and kept: a run takes a hidden instance, and only runs
// that overlap need another.
TEST_F(PraiseTest, RunsTakeAHiddenConfettiAndOnlyOverlappingRunsMakeAnother) {
    ASSERT_EQ(ConfettiInstances().size(), 1u);
    EXPECT_EQ(ConfettiInstance(), nullptr) << "made hidden";
    tb::GameObject* first = ConfettiInstances()[0];
    feedback->PlayFullRandom();
    EXPECT_EQ(ConfettiInstance(), first);
    // Short enough for the first run to be still going, so its confetti is in use and the second
    // run has to make another.
    RunFor(0.2f);
    feedback->PlayFullRandom();
    ASSERT_EQ(ConfettiInstances().size(), 2u);
    EXPECT_TRUE(ConfettiInstances()[0]->ActiveSelf() && ConfettiInstances()[1]->ActiveSelf());
    // Long enough for both runs to end and hide their confetti. The next run then finds two free
    // instances and must not add a third.
    RunFor(3);
    EXPECT_EQ(ConfettiInstance(), nullptr);
    feedback->PlayFullRandom();
    EXPECT_EQ(ConfettiInstances().size(), 2u) << "no third";
    EXPECT_TRUE(ConfettiInstance()->GetComponent<tb::particles::ParticleSystem>()->IsPlaying());
}

// Hidden mid-run (a popup hides the HUD), nothing is left half-faded or out of shape for the next run.
TEST_F(PraiseTest, ARunCutShortLeavesNothingBehind) {
    feedback->PlayFullRandom();
    // Well inside the 0.5 s swing, so the text is out of shape and a missing reset would show in
    // its scale or angle.
    RunFor(0.15f);
    feedback->GetGameObject().SetActive(false);
    // Runs frames while the praise is hidden, so anything that was still moving the text would
    // show up in the checks below.
    Frames(2);
    feedback->GetGameObject().SetActive(true);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ConfettiInstance(), nullptr);
    EXPECT_EQ(text->GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_EQ(AngleBetween(text->GetTransform().EulerAngles().z, 0), 0);

    feedback->PlayFullRandom();
    EXPECT_TRUE(Shown());
    // A fresh run must start fully opaque, whatever the cut-off run left.
    EXPECT_EQ(text->Alpha(), 1);
}

// Its routine ends with it, and its tweens with their targets: nothing of the run is left to wake.
TEST_F(PraiseTest, DestroyedMidRunItEndsQuietly) {
    tb::test::LogCapture logs;
    feedback->PlayFullRandom();
    RunFor(0.2f);
    // Makes sure that a run is really waiting, or the zero below would prove nothing.
    ASSERT_GT(tasks.WaitingCount(), 0u);
    scene.Destroy(feedback->GetGameObject());
    Frames(1);
    ASSERT_EQ(tasks.WaitingCount(), 0u) << "the run ended with its component";
    // As long as a whole run would take, so any leftover wait or tween would come due now and
    // touch the destroyed objects.
    RunFor(kStepSeconds + PaintFeedbackText::HoldSeconds + kMoveSeconds);
    EXPECT_EQ(tb::tween::TweenManager::Current().LiveCount(), 0u);
    EXPECT_TRUE(logs.Texts(tb::LogLevel::Error).empty());
}

TEST_F(PraiseTest, EachStepSwingsAndComesBackToRest) {
    for (int step = 0; step < 2; ++step) {
        auto& player = *feedback->GetComponent<tb::feedback::FeedbackPlayer>();
        // Plays one feedback by itself, outside a full run, so that the movement of the other
        // cannot hide a step that does nothing.
        player.Initialize();
        player.Feedbacks()[step]->Play(glm::vec3(0), 1);
        float furthest = 0;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            glm::vec3 scale = text->GetTransform().LocalScale();
            float turn = AngleBetween(text->GetTransform().EulerAngles().z, 0);
            // One figure serves both steps: the pop changes the scale and the wobble changes the
            // angle, and whichever moves must get beyond 0.05.
            furthest = std::max({furthest, std::abs(scale.x - 1), turn});
        }
        EXPECT_GT(furthest, 0.05f) << "step " << step;
        EXPECT_NEAR(text->GetTransform().LocalScale().x, 1, 1e-4f);
        EXPECT_NEAR(AngleBetween(text->GetTransform().EulerAngles().z, 0), 0, 1e-3f);
    }
    // The wobble is zero at progress 0 and again at progress 1, so the angle does not jump when
    // the swing starts or ends.
    EXPECT_EQ(Feedbacks::PunchRotationFeedback::Wobble(0, 4), 0);
    EXPECT_NEAR(Feedbacks::PunchRotationFeedback::Wobble(1, 4), 0, 1e-6f);
}

// The flare turns the long way round to -360, a whole turn per period, over and over.
TEST_F(PraiseTest, TheFlareSpinsFullCircles) {
    tb::GameObject& object = Make("Flare");
    // The second argument is the period, so one second is half a turn's time and two seconds a
    // whole turn.
    auto& flare = object.AddComponent<UiFlare>(tb::ui::RectTransform::Of(*text), 2.0f);
    // The flare turns from 0 to -360. If the ease has covered a share e at half time, the angle is
    // -360 * e, which on the circle equals 360 * (1 - e): with e = 0.75, -270 is the same as 90.
    float half = 360 * (1 - tb::tween::Evaluate(tb::tween::TweenManager::Current().DefaultEase(), 0.5f));
    for (int loop = 0; loop < 2; ++loop) {
        RunFor(1);
        // The tolerance of 3 degrees leaves room for the clock moving in whole frames while the
        // flare turns fast.
        EXPECT_NEAR(AngleBetween(text->GetTransform().EulerAngles().z, half), 0, 3)
            << "half way round, turn " << loop;
        RunFor(1);
    }
    // Disabled, it stays at the angle it has reached and does not go back to zero.
    flare.SetEnabled(false);
    float stopped = text->GetTransform().EulerAngles().z;
    RunFor(0.5f);
    EXPECT_EQ(text->GetTransform().EulerAngles().z, stopped);
}

}  // namespace
}  // namespace Pomrel::UI::HUD
