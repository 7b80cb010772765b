/*
 * Covers the settings and controls of a single tween: ease, loops, delay, From, pause, restart,
 * complete and kill. Nearly all tests tween a plain float with a linear ease, so the expected
 * value is simply the share of the duration that has passed. Time moves in 5 ms frames, 200 to the
 * second, and the frame counts passed to Run are to be read that way.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestFixture.h"

using testing::ElementsAre;

namespace tb::tween::test {
namespace {

TEST_F(TweenTest, ATweenWithoutAnEaseUsesTheDefaultOfWhenItWasMade) {
    float other = 0;
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    // Changed before any frame has run, yet the first tween keeps out-quad: the default is taken
    // when a tween is made, not when it starts.
    TweenManager::Current().SetDefaultEase(Ease::Linear);
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    PlayTo(0.5);
    EXPECT_NEAR(value, 0.75f, 1e-4);  // out-quad half-way
    EXPECT_NEAR(other, 0.5f, 1e-4);
}

TEST_F(TweenTest, LoopsRepeatByCountOrForever) {
    struct Case {
        int Loops;
        LoopType Type;
        double At;
        float Expected;
        bool Active;
    };
    // A restarting tween begins each loop at 0, so 2.25 s shows 0.25. A yoyo runs every second
    // loop backwards: 1.25 s shows 0.75, and after two loops it ends on its start value, 0.
    const Case cases[] = {
        {3, LoopType::Restart, 1.5, 0.5f, true},  {3, LoopType::Restart, 2.25, 0.25f, true},
        {3, LoopType::Restart, 3.0, 1.0f, false}, {-1, LoopType::Restart, 10.25, 0.25f, true},
        {2, LoopType::Yoyo, 1.25, 0.75f, true},   {2, LoopType::Yoyo, 2.0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Loops << " loops at " << c.At);
        World fresh;
        app::HeadlessRunner freshRunner(fresh, kFrame);
        float x = 0;
        int completed = 0;
        Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.Loops, c.Type)
                      .OnComplete([&] { ++completed; });
        // Rounded to whole frames because 0.005 has no exact float value; 2.25 s are 450 frames.
        freshRunner.Run(static_cast<int>(std::lround(c.At / kFrame)));
        EXPECT_NEAR(x, c.Expected, 1e-4);
        EXPECT_EQ(t.IsActive(), c.Active);
        // OnComplete belongs to the tween as a whole: it runs once after the last loop, not after
        // each one.
        EXPECT_EQ(completed, c.Active ? 0 : 1);
    }
}

TEST_F(TweenTest, KillLeavesTheValueWhileCompleteJumpsToTheEnd) {
    struct Case {
        const char* Name;
        std::function<void(Tween&)> Act;
        float Value;
        std::vector<std::string> Journal;
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 0.5f, {"kill"}},
        {"kill completing", [](Tween& t) { t.Kill(true); }, 1.0f, {"complete", "kill"}},
        {"complete", [](Tween& t) { t.Complete(); }, 1.0f, {"complete", "kill"}},
        {"play to the end", [this](Tween&) { runner.Run(100); }, 1.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> journal;
        // The cases share the fixture's world and variable, so each has to begin from 0.
        value = 0;
        Tween t = Linear(1, 1).OnComplete([&] { journal.push_back("complete"); }).OnKill([&] {
            journal.push_back("kill");
        });
        runner.Run(100);  // half-way
        c.Act(t);
        EXPECT_NEAR(value, c.Value, 1e-4);
        EXPECT_FALSE(t.IsActive());
        t.Complete();  // the handle of a tween that is gone does nothing
        t.Restart();
        runner.Run(50);
        EXPECT_NEAR(value, c.Value, 1e-4);
        // Completing calls OnComplete before OnKill, while a plain kill skips OnComplete. The
        // extra calls and frames above must not have added another entry.
        EXPECT_EQ(journal, c.Journal);
    }
}

TEST_F(TweenTest, ACompleteCallThatEndsALoopForeverTweenEndsItsCurrentLoop) {
    int completed = 0;
    Tween t = Linear(1, 1).SetLoops(-1).OnComplete([&] { ++completed; });
    PlayTo(2.25);
    // A tween that loops forever has no last loop to jump to. It stops at the end of the one it is
    // in, 0.25 s into its third, and counts as completed.
    t.Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, FromValuesAreWrittenAtOnceAndStartTheTween) {
    value = 3;
    Tween from = Linear(10, 1).From(1.0f).SetDelay(0.5f);
    EXPECT_EQ(value, 1.0f);
    PlayTo(0.25);
    EXPECT_EQ(value, 1.0f);  // held through the delay
    PlayTo(1.0);
    // The delay ends at 0.5, so 1.0 s is half-way from 1 to 10.
    EXPECT_NEAR(value, 5.5f, 1e-4);
    PlayTo(1.5);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(from.IsActive());

    value = 3;
    Linear(10, 1).From();  // from the given end back to the current value
    EXPECT_EQ(value, 10.0f);
    PlayTo(2.0);
    // Made at 1.5 s and running from 10 back to 3, so half a second later it is at 6.5.
    EXPECT_NEAR(value, 6.5f, 1e-4);
    PlayTo(2.5);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenTheDelayIsOverAndDelaysOnlyOnce) {
    Tween t = Linear(10, 1).SetDelay(0.5f).SetLoops(2);
    PlayTo(0.25);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    value = 2;  // moved by someone else before the tween starts
    PlayTo(1.0);
    // The tween starts at 0.5 s from the 2 it finds then, and half of the 8 to go gives 6.
    EXPECT_NEAR(value, 6.0f, 1e-4);
    PlayTo(1.75);
    // The first loop ends at 1.5 s. The second starts again from 2, not from the value of when the
    // tween was made, and a quarter of 8 brings it to 4.
    EXPECT_NEAR(value, 4.0f, 1e-4);  // second loop, no second delay
    PlayTo(2.5);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensAndTheirDelays) {
    float delayed = 0;
    Linear(1, 1);
    Tweens::To([&] { return delayed; }, [&](float v) { delayed = v; }, 1.0f, 0.5f).SetDelay(0.5f);
    PlayTo(0.25);
    world.GetTime().SetTimeScale(0);
    // Run is used from here on because PlayTo reckons in frames played, not in scaled time.
    runner.Run(200);  // a second of real time, longer than the delay
    EXPECT_NEAR(value, 0.25f, 1e-4);
    EXPECT_EQ(delayed, 0.0f);
    world.GetTime().SetTimeScale(1);
    runner.Run(50);
    // The held second does not count: 0.25 s before it and 0.25 s after it make 0.5. The other
    // tween's delay ends just now, so its value is checked later.
    EXPECT_NEAR(value, 0.5f, 1e-4);
    runner.Run(100);
    EXPECT_GT(delayed, 0.0f);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    int updates = 0;
    Tween t = Linear(1, 1).OnUpdate([&] { ++updates; });
    PlayTo(0.25);
    // OnUpdate runs once a frame: 0.25 s at 5 ms are 50 calls.
    EXPECT_EQ(updates, 50);
    t.Pause();
    runner.Run(50);
    EXPECT_NEAR(value, 0.25f, 1e-4);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    runner.Run(50);
    EXPECT_NEAR(value, 0.5f, 1e-4);
    t.Restart();
    EXPECT_EQ(value, 0.0f);  // the start is written back at once
    // One frame short of the full second. A restart that kept any of the time already played would
    // have ended the tween by now.
    runner.Run(199);
    EXPECT_TRUE(t.IsActive());
    runner.Run(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, BadSettingsThrowAndHandlesOfTweensThatAreGoneAreIgnored) {
    Tween t = Linear(1, 1);
    EXPECT_THROW(t.SetLoops(0), std::invalid_argument);
    // The tween is of a float, so a start value of another type is refused.
    EXPECT_THROW(t.From(glm::vec3(1)), std::invalid_argument);
    EXPECT_THROW(Tweens::MakeSequence().From(), std::invalid_argument);

    Tween none;
    EXPECT_FALSE(none.IsActive());
    // Without a tween behind it, a handle ignores even a loop count that would throw on a live
    // one, and still returns itself so that calls can be chained.
    EXPECT_EQ(none.SetLoops(0).SetEase(Ease::InBack).Duration(), 0.0f);
    t.Kill();
    EXPECT_NO_THROW(t.SetLoops(0).From(glm::vec3(1)));
}

}  // namespace
}  // namespace tb::tween::test
