/*
 * Checks how tweens live and die with what they depend on: their target, the sequence holding
 * them, the world whose manager plays them, and the callbacks they run. Most tests use the
 * fixture's world and its 5 ms runner. Those about several worlds rely on the newest living world
 * being the current one, except while an older world runs its own frame. Handles are kept past the
 * end of their tweens on purpose, since a stale handle must answer as inactive and do nothing.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestFixture.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace tb::tween::test {
namespace {

// A screen element with a fill amount, tweened the way the UI tweens one.
struct Fill : Component {
    // This getter and the setter below are passed to the tween as member pointers together with
    // the component, which makes the component its target.
    float Amount() const { return _amount; }
    void SetAmount(float amount) { _amount = amount; }

private:
    float _amount = 0;
};

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesSilently) {
    GameObject& ball = scene.CreateObject("Ball");
    Fill& fill = scene.CreateObject("Bar").AddComponent<Fill>();
    std::vector<std::string> journal;
    Tween move = TransformTweens::MoveY(ball.GetTransform(), 15, 1)
                     .OnComplete([&] { journal.push_back("complete"); })
                     .OnKill([&] { journal.push_back("kill"); });
    // The target here is the component itself, where the move above targets a transform.
    Tween bar = Tweens::To(fill, &Fill::Amount, &Fill::SetAmount, 1.0f, 1.0f).OnKill([&] {
        journal.push_back("bar");
    });
    PlayTo(0.25);
    EXPECT_GT(fill.Amount(), 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(ball.GetTransform()));
    // One call destroys a whole object, the other just the component on "Bar". Both tweens must
    // end either way.
    scene.Destroy(ball);
    scene.Destroy(fill);
    EXPECT_TRUE(move.IsActive());  // gone at the end of the frame
    runner.Step();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(bar.IsActive());
    // On a live tween, `true` asks for completion, which would run both callbacks. The handle is
    // dead by now, so the journal stays empty.
    move.Kill(true);  // nothing to complete, nothing to call
    PlayTo(1.5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, ASequenceGoesOnWhenTheTargetOfOneOfItsTweensIsDestroyed) {
    GameObject& ball = scene.CreateObject("Ball");
    bool ended = false;
    Sequence s = Tweens::MakeSequence()
                     .Append(TransformTweens::MoveY(ball.GetTransform(), 15, 1))
                     .Join(Linear(1, 1))
                     .AppendCallback([&] { ended = true; });
    // Half of the 1 s step has played. The joined tween has no destroyed target and must still
    // reach 1, and the callback at 1 s must still fire.
    PlayTo(0.5);
    scene.Destroy(ball);
    PlayTo(1.0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingTheTweensOfATargetSparesTheOthers) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        // Each pass needs positions and tweens that start from nothing, so it builds its own
        // world, which is the current one until the pass ends.
        World fresh;
        app::HeadlessRunner freshRunner(fresh, kFrame);
        Transform& a = fresh.GetScene().CreateObject("A").GetTransform();
        Transform& b = fresh.GetScene().CreateObject("B").GetTransform();
        int killed = 0;
        Tween free = TransformTweens::MoveX(a, 1, 1).SetEase(Ease::Linear).OnKill([&] { ++killed; });
        Tween other = TransformTweens::MoveX(b, 1, 1);
        // The step on `a` covers the first second and the step on `b` the next, so the kill at 0.5
        // s removes the child that is playing while the other has not begun.
        Sequence s = Tweens::MakeSequence()
                         .Append(TransformTweens::MoveY(a, 1, 1))
                         .Append(TransformTweens::MoveZ(b, 1, 1));
        // 100 frames of 5 ms make 0.5 s, which puts the linear move of `a` at 0.5.
        freshRunner.Run(100);
        EXPECT_FALSE(Tweens::IsTweening(fresh.GetScene().CreateObject("C")));
        // With `complete` the move of `a` jumps to its end at 1; without, it stays at 0.5. The
        // kill callback runs once in both cases.
        Tweens::KillTweensOf(a, complete);
        EXPECT_FALSE(Tweens::IsTweening(a));
        EXPECT_EQ(killed, 1);
        EXPECT_NEAR(a.Position().x, complete ? 1.0f : 0.5f, 1e-4);
        // Taken after the kill, so the later comparison proves that nothing moves `a` any more.
        float y = a.Position().y;
        EXPECT_TRUE(other.IsActive());
        EXPECT_TRUE(s.IsActive());  // plays on without the dropped child
        // 400 frames in all reach 2 s, the end of the second step. Dropping the first child has
        // not shortened the time line.
        freshRunner.Run(300);
        EXPECT_EQ(a.Position().y, y);
        EXPECT_EQ(b.Position().z, 1.0f);
    }
}

TEST_F(TweenTest, WhereTweensShareAValueTheNewestWriteStands) {
    // At 0.5 s this tween writes 5 and the next one -5 in the same frame. The one made later
    // writes last, so -5 is what remains.
    Linear(10, 1).From(0.0f);
    Linear(-10, 1).From(0.0f);
    PlayTo(0.5);
    EXPECT_NEAR(value, -5, 1e-4);
}

TEST_F(TweenTest, ANewEaseEachFrameGlidesToTheTargetWithoutOvershoot) {
    // The follow camera: every frame a 2 s ease of the field of view towards 70 from where it is.
    float fov = 45;
    float last = fov;
    for (int frame = 0; frame < 600; ++frame) {
        // A tween lasts 400 frames, so hundreds of older ones still write the same value, and only
        // the newest write may count.
        Tweens::To([&] { return fov; }, [&](float v) { fov = v; }, 70.0f, 2.0f);
        runner.Step();
        EXPECT_GE(fov, last);
        EXPECT_LE(fov, 70.0f);
        last = fov;
    }
    // A tween's first frame covers 1 - (1 - 0.0025)^2, about 0.5 %, of the gap. Counting that
    // alone, 600 frames leave 25 * 0.995^600, about 1.2, which is within the 2 allowed here.
    EXPECT_GT(fov, 68.0f);
}

TEST_F(TweenTest, EachWorldHasItsOwnManagerAndHandlesOutliveTheirWorld) {
    Tween old;
    {
        World first;
        // Goes to the manager of `first`, the newest world, though it writes the fixture's
        // `value`.
        old = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
        EXPECT_EQ(&TweenManager::Current(), first.FindSubsystem<TweenManager>());
    }
    EXPECT_FALSE(old.IsActive());
    old.Kill(true);
    // With `first` gone the fixture's world is the current one again.
    TweenManager& current = TweenManager::Current();  // made on first use
    EXPECT_EQ(&current, world.FindSubsystem<TweenManager>());
    Tween fresh = Linear(1, 1);
    PlayTo(1.0);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(fresh.IsActive());
}

// Tweens one value of its own from its Start, through plain functions that know nothing of its lifetime.
struct TweensItsValue : Component {
    void Start() override {
        // The lambdas hold a bare `this`, and the float is freed with the component. At 10 s the
        // tween is still live when its world goes, so playing it afterwards would touch freed
        // memory.
        Tweens::To([this] { return *_value; }, [this](float v) { *_value = v; }, 1.0f, 10.0f);
    }

private:
    std::unique_ptr<float> _value = std::make_unique<float>(0.0f);
};

TEST(TweenWorlds, ATweenMadeInAnOlderWorldsFramePlaysThereAndEndsWithIt) {
    auto older = std::make_unique<World>();
    // The newer world is the current one outside any frame, but the tween is made in Start during
    // the older world's frame and so must land there.
    World newer;
    older->GetScene().CreateObject("Bar").AddComponent<TweensItsValue>();
    app::HeadlessRunner(*older).Run(2);
    // Stops the test here on null, since the next line dereferences the result.
    ASSERT_NE(older->FindSubsystem<TweenManager>(), nullptr);
    EXPECT_EQ(older->FindSubsystem<TweenManager>()->LiveCount(), 1u);
    EXPECT_EQ(newer.FindSubsystem<TweenManager>(), nullptr);
    older.reset();
    app::HeadlessRunner(newer).Run(2);  // nothing of the older world is played here
    EXPECT_EQ(newer.FindSubsystem<TweenManager>(), nullptr);
}

// A subsystem added before the tween manager goes after it; what it does on its way out (a coroutine
// frame freed, a callback dropped) may still reach for tweens then.
TEST(TweenManagerTeardown, NoManagerIsMadeWhileTheWorldTearsItsSubsystemsDown) {
    struct AsksForTweensOnItsWayOut : Subsystem {
        // Holds a reference to a flag that must outlive the world, because it is written from the
        // destructor.
        explicit AsksForTweensOnItsWayOut(bool& refused) : Refused(refused) {}
        ~AsksForTweensOnItsWayOut() override {
            // The exception has to be caught inside: one that leaves a destructor ends the
            // program.
            try {
                TweenManager::Current();
            } catch (const std::logic_error&) {
                Refused = true;
            }
        }
        bool& Refused;
    };
    bool refused = false;
    {
        World world;
        world.AddSubsystem<AsksForTweensOnItsWayOut>(refused);
        // Added second, so it is destroyed first, and the other subsystem then asks for a manager
        // that is already gone.
        world.AddSubsystem<TweenManager>(world.GetTime());
    }
    EXPECT_TRUE(refused);
}

TEST_F(TweenTest, AHandleNeverReachesTheTweenThatReusedItsSlot) {
    Tween first = Linear(1, 1);
    first.Kill();
    runner.Step();  // the slot is free now
    float other = 0;
    Tween second = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    // Both calls go through the stale handle. If it matched by slot alone, they would kill or
    // pause `second`.
    first.Kill();
    first.Pause();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndAFailingSetterKillsOnlyItsTween) {
    tb::test::LogCapture log;
    bool killed = false;
    Linear(1, 0.5f).OnComplete([] { throw std::runtime_error("boom"); }).OnKill([&] { killed = true; });
    Tween broken =
        Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f);
    // The broken tween fails on an early write and the callback at 0.5 s, hence the order of the
    // two log entries. "bad setter" appears once because its tween is killed and writes no more,
    // while the throwing completion neither undoes the value nor stops the kill callback.
    PlayTo(1.0);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre(HasSubstr("bad setter"), HasSubstr("boom")));
}

}  // namespace
}  // namespace tb::tween::test
