/*
 * Builds sequences of tweens, intervals and callbacks, steps a world to chosen times and checks
 * the values and the order of events found there. PlayTo counts frames from the world's start, so
 * the times within a test are absolute and must rise. The tests made of plain lambdas let the
 * tweens write to locals of the test body, which are declared before the sequence that uses them.
 * The last test steps nothing: it only checks which calls throw.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenTestFixture.h"

using testing::ElementsAre;
using testing::Pair;

namespace tb::tween::test {
namespace {

struct SequenceTest : TweenTest {
    // The fake ball's jump at the end of a picture, with the default ease throughout.
    Sequence Jump() {
        // Takes the transform from `ball`, and sets `hidden` through `this`, so the fixture has to
        // live as long as the sequence plays.
        Transform& t = ball.GetTransform();
        // The appended steps cover 0 to 0.04, 0.04 to 0.09 and 0.09 to 0.49. The move is inserted
        // at 0.09 and also ends at 0.49, so it runs beside the third step without lengthening the
        // whole, and the callback falls at 0.49.
        return Tweens::MakeSequence()
            .Append(TransformTweens::ScaleY(t, 0.33f, 0.04f))
            .Append(TransformTweens::ScaleY(t, 0.9f, 0.05f))
            .Append(TransformTweens::ScaleY(t, 1.0f, 0.4f))
            .Insert(0.09f, TransformTweens::MoveY(t, 15, 0.4f))
            .AppendCallback([this] { hidden = true; });
    }

    // The base fixture's `scene` is built before these members, and `ballTransform` reads `ball`,
    // so `ball` must stay declared above it.
    GameObject& ball = scene.CreateObject("FakeBall");
    Transform& ballTransform = ball.GetTransform();
    bool hidden = false;
};

TEST_F(SequenceTest, TheFinalJumpPlaysEachStepInTurnAndEndsAt049) {
    ballTransform.SetPosition({2, 3, 4});
    Sequence jump = Jump();
    EXPECT_NEAR(jump.Duration(), 0.49f, 1e-6);

    // Half-way through a step an out-quad ease has gone three quarters of the way.
    PlayTo(0.02);
    EXPECT_NEAR(ballTransform.LocalScale().y, 1 - 0.67f * 0.75f, 1e-4);
    // At 0.05 the second scale step is running, but the move only begins at 0.09. A start value
    // read when the sequence was built would be 3, not the 5 set next.
    PlayTo(0.05);
    ballTransform.SetPosition({2, 5, 4});  // the move has not started, and will start from here
    PlayTo(0.065);
    EXPECT_NEAR(ballTransform.LocalScale().y, 0.33f + 0.57f * 0.75f,
                1e-4);  // from where the first step ended
    // 0.29 is 0.2 s into both 0.4 s parts, which is half-way. The height is then 5 + 10 * 0.75 =
    // 12.5.
    PlayTo(0.29);
    EXPECT_NEAR(ballTransform.LocalScale().y, 0.9f + 0.1f * 0.75f, 1e-4);
    EXPECT_NEAR(ballTransform.Position().y, 5 + 10 * 0.75f, 1e-4);
    EXPECT_FLOAT_EQ(ballTransform.Position().x, 2);
    // One 5 ms frame before the end the callback must still be waiting; the next frame lands on
    // 0.49 and fires it.
    PlayTo(0.485);
    EXPECT_FALSE(hidden);
    PlayTo(0.49);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(ballTransform.LocalScale(), glm::vec3(1));
    EXPECT_EQ(ballTransform.Position(), glm::vec3(2, 15, 4));
    EXPECT_FALSE(jump.IsActive());
}

TEST_F(SequenceTest, OneLongFrameStillChainsEveryStepItSkips) {
    ballTransform.SetPosition({0, 3, 0});
    // The returned handle is dropped here, and the sequence plays on without it.
    Jump();
    // Steps the world directly with one 0.3 s frame, where the runner would take sixty of 5 ms.
    world.Frame(0.3f);
    // Both short steps ran to their ends inside the frame; the third started at 0.9 and is 0.21 s in.
    float eased = 1 - 0.475f * 0.475f;
    EXPECT_NEAR(ballTransform.LocalScale().y, 0.9f + 0.1f * eased, 1e-4);
    EXPECT_NEAR(ballTransform.Position().y, 3 + 12 * eased, 1e-4);
    // The total is now 0.6 s, past the end at 0.49, so the callback fires although no frame lands
    // on its time.
    world.Frame(0.3f);
    EXPECT_TRUE(hidden);
}

TEST_F(SequenceTest, JoinIntervalsAndCallbacksPlaceTheirPartsOnTheTimeLine) {
    float a = 0, b = 0;
    std::vector<std::pair<std::string, float>> fired;  // name, a at that moment
    // `name` is copied into the callback because the parameter is gone when it fires; `fired` and
    // `a` are held by reference, so that `a` is read at that moment.
    auto mark = [&](std::string name) { return [&, name] { fired.emplace_back(name, a); }; };
    Sequence s =
        Tweens::MakeSequence()
            .Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetEase(Ease::Linear))
            .Join(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
            .AppendInterval(0.5f)
            .AppendCallback(mark("end"))
            .InsertCallback(0.5f, mark("half"))
            .PrependInterval(0.25f);
    // The prepended 0.25 s shifts all that was placed before it: `a` runs from 0.25 to 1.25, `b`
    // from 0.25 to 0.75, "half" fires at 0.75 and "end" at 1.75.
    s.OnKill(mark("killed"));
    EXPECT_NEAR(s.Duration(), 1.75f, 1e-6);
    // 0.25 s after the shifted start, `a` is a quarter through its 1 s and `b` half through its
    // 0.5 s.
    PlayTo(0.5);
    EXPECT_NEAR(a, 0.25f, 1e-4);
    EXPECT_NEAR(b, 0.5f, 1e-4);
    PlayTo(1.74);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    PlayTo(1.75);
    EXPECT_THAT(fired, ElementsAre(Pair("half", testing::FloatNear(0.5f, 1e-4)), Pair("end", 1.0f),
                                   Pair("killed", 1.0f)));
}

TEST_F(SequenceTest, ACallbackAddingAnEarlierEntryToItsOwnSequenceFiresOnceARound) {
    std::vector<std::string> journal;
    Sequence s = Tweens::MakeSequence();
    s.InsertCallback(0.5f,
                     [&] {
                         // In the first round the new entry at 0.1 lies behind the play head at
                         // 0.5. The second round meets it once, and the entry added during that
                         // round would need a third.
                         journal.push_back("half");
                         // The bound only keeps a runaway walk finite.
                         if (journal.size() < 40) s.InsertCallback(0.1f, [&] { journal.push_back("early"); });
                     })
        .InsertCallback(0.6f, [&] { journal.push_back("late"); })
        .SetLoops(2);
    PlayTo(0.55);
    EXPECT_THAT(journal, ElementsAre("half"));  // what it added lies behind the play head
    // A round lasts 0.6 s, so the second one fires "early" at 0.7, "half" at 1.1 and "late" at
    // 1.2, where the sequence ends.
    PlayTo(1.2);
    EXPECT_THAT(journal, ElementsAre("half", "late", "early", "half", "late"));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EachRestartWritesTheStartValuesBackBeforeTheNextRound) {
    float x = 0, y = 0;
    int rounds = 0;
    Sequence s =
        Tweens::MakeSequence()
            .Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
            .Append(Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++rounds; });
    s.SetLoops(2);
    // Rounds last 1 s, so this is 0.25 s into the second: `x` is half-way through its 0.5 s again,
    // and `y`, which ended the first round at 1, must have been put back to 0.
    PlayTo(1.25);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    EXPECT_EQ(y, 0.0f);  // not yet reached in this round: back at its start
    EXPECT_EQ(rounds, 1);
    PlayTo(2.0);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ALoopForeverSequenceRunsItsCallbacksEveryRoundUntilKilled) {
    // The tutorial finger: shown, slid up by 10 in 1 s, hidden; again and again from where it began.
    std::vector<std::string> journal;
    Sequence finger = Tweens::MakeSequence()
                          .AppendCallback([&] { journal.push_back("show"); })
                          .Append(Linear(10, 1))
                          .AppendCallback([&] { journal.push_back("hide"); });
    finger.SetLoops(-1).OnKill([&] { journal.push_back("killed"); });
    // Two full rounds and a half. At 1 s and at 2 s the "hide" of one round is followed by the
    // "show" of the next.
    PlayTo(2.5);
    EXPECT_NEAR(value, 5, 1e-3);
    EXPECT_THAT(journal, ElementsAre("show", "hide", "show", "hide", "show"));
    // Killing without completing leaves the value where it stood, at 5, and still runs the kill
    // callback.
    finger.Kill();
    EXPECT_THAT(journal, ElementsAre("show", "hide", "show", "hide", "show", "killed"));
    PlayTo(3.0);
    EXPECT_NEAR(value, 5, 1e-3);
}

TEST_F(SequenceTest, SequencesRejectWhatTheyCannotPlay) {
    // Made while the fixture's world is the current one, so it belongs to a different world than
    // the sequences built below.
    Tween foreign = Linear(1, 1);
    World other;  // the current world from here on
    const std::pair<const char*, std::function<void(Sequence&)>> cases[] = {
        {"a tween of another world", [&](Sequence& s) { s.Append(foreign); }},
        {"an ease", [](Sequence& s) { s.SetEase(Ease::Linear); }},
        {"yoyo loops", [](Sequence& s) { s.SetLoops(2, LoopType::Yoyo); }},
        {"a tween looping forever", [this](Sequence& s) { s.Append(Linear(1, 1).SetLoops(-1)); }},
        {"itself", [](Sequence& s) { s.Append(s); }},
        {"a tween already in a sequence",
         [this](Sequence& s) {
             // The tween is valid and of the right world; only its place in the first sequence
             // makes the second append throw.
             Tween t = Linear(1, 1);
             Tweens::MakeSequence().Append(t);
             s.Append(t);
         }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        // Each case gets a new sequence, so that nothing a rejected call leaves behind can decide
        // the next case.
        Sequence s = Tweens::MakeSequence();
        EXPECT_THROW(act(s), std::invalid_argument);
    }
}

}  // namespace
}  // namespace tb::tween::test
