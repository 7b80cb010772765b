#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/task/OperationCanceled.h"
#include "engine/task/StartRoutine.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Wait.h"
#include "tests/engine/task/OwnerProbe.h"

using testing::ElementsAre;

namespace tb::task::test {
namespace {

// Counts the coroutine frames alive: each suspended task below holds one.
struct FrameGuard {
    explicit FrameGuard(int& alive) : Alive(alive) { ++Alive; }
    ~FrameGuard() { --Alive; }
    int& Alive;
};

struct Probe {
    int Alive = 0;
    int Resumed = 0;
};

Task<> Suspended(Probe& probe, Wait wait) {
    FrameGuard guard(probe.Alive);
    co_await wait;
    ++probe.Resumed;
}

Task<int> Outer(Probe& probe) {
    FrameGuard guard(probe.Alive);
    co_await Suspended(probe, Delay(100));
    ++probe.Resumed;
    co_return 1;
}

struct TeardownOwner : Component {};

TEST(TaskTeardown, DestroyingTheWorldEndsSuspendedTasksWithoutResumingThem) {
    Probe probe;
    Task<int> held;  // outlives the world
    {
        World world;
        world.AddSubsystem<TaskScheduler>(world);
        TeardownOwner& owner = world.GetScene().CreateObject("Ball").AddComponent<TeardownOwner>();
        Suspended(probe, NextFrame()).Forget();
        Outer(probe).Forget();
        held = Outer(probe);
        StartRoutine(owner, Suspended(probe, DelayFrames(10))).Forget();
        app::HeadlessRunner(world).Step();
        EXPECT_EQ(probe.Resumed, 1);
        EXPECT_EQ(probe.Alive, 5);
    }
    EXPECT_EQ(probe.Resumed, 1);
    EXPECT_EQ(probe.Alive, 0);  // a Task outliving its world keeps the outcome, not the frame
    EXPECT_TRUE(held.IsCanceled());
    EXPECT_THROW(held.Result(), OperationCanceled);
}

TEST(TaskTeardown, EachWorldResumesOnlyItsOwnTasks) {
    Probe first, second;
    {
        World world;
        world.AddSubsystem<TaskScheduler>(world);
        Suspended(first, NextFrame()).Forget();
    }
    World world;
    world.AddSubsystem<TaskScheduler>(world);
    Suspended(second, NextFrame()).Forget();
    app::HeadlessRunner(world).Run(2);
    EXPECT_EQ(first.Resumed, 0);
    EXPECT_EQ(first.Alive, 0);
    EXPECT_EQ(second.Resumed, 1);
}

// Waits frame after frame for ever, counting its resumptions.
Task<> EveryFrame(Probe& probe) {
    FrameGuard guard(probe.Alive);
    for (;;) {
        co_await NextFrame();
        ++probe.Resumed;
    }
}

struct StartsEveryFrame : Component {
    explicit StartsEveryFrame(Probe& probe) : _probe(probe) {}
    void Start() override { EveryFrame(_probe).Forget(); }

private:
    Probe& _probe;
};

// A task started by an older world (before a newer one existed, or from its own frame after) waits there
// each time again, and ends with it: the newer world never resumes it.
TEST(TaskTeardown, ATaskWaitsInTheWorldItStartedInWhateverWorldIsNewer) {
    for (bool fromItsFrame : {false, true}) {
        SCOPED_TRACE(fromItsFrame ? "started in the older world's frame" : "started before the newer world");
        Probe probe;
        auto older = std::make_unique<World>();
        TaskScheduler& olderTasks = older->AddSubsystem<TaskScheduler>(*older);
        if (!fromItsFrame) EveryFrame(probe).Forget();
        World newer;
        TaskScheduler& newerTasks = newer.AddSubsystem<TaskScheduler>(newer);
        if (fromItsFrame) older->GetScene().CreateObject("Owner").AddComponent<StartsEveryFrame>(probe);
        app::HeadlessRunner(*older).Run(3);
        EXPECT_EQ(olderTasks.WaitingCount(), 1u);
        EXPECT_EQ(newerTasks.WaitingCount(), 0u);
        older.reset();
        EXPECT_EQ(probe.Alive, 0);
        const int resumed = probe.Resumed;
        app::HeadlessRunner(newer).Run(3);
        EXPECT_EQ(probe.Resumed, resumed);
    }
}

Task<> AfterTheOther(Probe& probe, Task<> other) {
    FrameGuard guard(probe.Alive);
    co_await other;
    co_await NextFrame();
    ++probe.Resumed;
}

// A task awaiting work of another world outlives its own world; its next wait ends it.
TEST(TaskTeardown, ATaskWhoseWorldHasEndedEndsAtItsNextWait) {
    Probe probe, other;
    World otherWorld;
    otherWorld.AddSubsystem<TaskScheduler>(otherWorld);
    Task<> inner = Suspended(other, NextFrame());
    Task<> outer;
    {
        World own;  // the newest: the outer task starts in it
        own.AddSubsystem<TaskScheduler>(own);
        outer = AfterTheOther(probe, std::move(inner));
    }
    EXPECT_EQ(probe.Alive, 1);  // it waits for the other world's task, not in its own
    app::HeadlessRunner(otherWorld).Run(3);
    EXPECT_EQ(other.Resumed, 1);
    EXPECT_EQ(probe.Alive, 0);
    EXPECT_EQ(probe.Resumed, 0);
    EXPECT_TRUE(outer.IsCanceled());
}

// Starts the guarded work again whenever it is disabled, as the world's teardown does to it.
struct RestartsOnDisable : Watched {
    using Watched::Watched;
    void OnDisable() override { GuardedWork(*this).Forget(); }
};

TEST(TaskTeardown, TheWorldEndsItsTasksBeforeTheObjectsTheyUseGo) {
    std::vector<std::string> journal;
    Task<> held;  // outlives the world
    {
        World world;
        world.AddSubsystem<TaskScheduler>(world);
        Watched& ball = world.GetScene().CreateObject("Ball").AddComponent<Watched>(journal, "Ball");
        world.GetScene().CreateObject("Late").AddComponent<RestartsOnDisable>(journal, "Late");
        held = GuardedWork(ball);
        app::HeadlessRunner(world).Step();
    }
    // The late task began to wait while the world was torn down: it ends there, without resuming.
    EXPECT_THAT(journal, ElementsAre("Ball: inner released", "Ball: outer released", "Ball freed",
                                     "Late: inner released", "Late: outer released", "Late freed"));
    EXPECT_TRUE(held.IsCanceled());
}

}  // namespace
}  // namespace tb::task::test
