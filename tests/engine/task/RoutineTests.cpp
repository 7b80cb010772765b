/*
 * Checks that routines stop with the component they were started on, while plain tasks run on
 * until something else ends them. Counting coroutines add one per frame they are resumed in, so a
 * counter shows exactly how long its task lived. Further tests cover an owner that is inactive at
 * the start, awaiting a routine from a plain task, and the owner's name in an error report.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/task/StartRoutine.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"
#include "tests/engine/task/TaskTestFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace tb::task::test {
namespace {

struct Owner : Component {};

// The loop has no exit of its own: it ends when the wait throws a cancellation or the frame is
// released. The count rises after the wait, so a task stopped during its first wait leaves it at
// zero.
Task<> CountFrames(int& frames, CancellationToken token = {}) {
    while (true) {
        co_await NextFrame(token);
        ++frames;
    }
}

// The waits are one level down, in a task the routine awaits.
Task<> CountFramesInside(int& frames) { co_await CountFrames(frames); }

GameObject& ParentOf(Owner& owner) { return owner.GetTransform().Parent()->GetGameObject(); }

// Three frames run before the stop. A stop that acts at once leaves the count at 3, while a
// destruction waits for the end of frame 4, whose tick still resumes the routines and makes it 4.
struct Stopper {
    std::string Name;
    std::function<void(Owner&)> Stop;
    int FramesBeforeStop;  // the owner's routines still run in the frame after the stop was asked for
};

TEST_F(TaskTest, RoutinesStopWithTheirOwnerWhilePlainTasksGoOn) {
    const std::vector<Stopper> stoppers = {
        {"deactivate", [](Owner& o) { o.GetGameObject().SetActive(false); }, 3},
        {"deactivate parent", [](Owner& o) { ParentOf(o).SetActive(false); }, 3},
        {"StopAllRoutines", [](Owner& o) { o.StopAllRoutines(); }, 3},
        {"destroy object", [](Owner& o) { o.GetScene().Destroy(o.GetGameObject()); }, 4},  // end of frame
        {"destroy component", [](Owner& o) { o.GetScene().Destroy(o); }, 4},
    };
    for (const Stopper& stopper : stoppers) {
        SCOPED_TRACE(stopper.Name);
        GameObject& parent = world.GetScene().CreateObject("Parent");
        Owner& owner = parent.CreateChild("Ball").AddComponent<Owner>();
        int direct = 0, nested = 0, plain = 0;
        CancellationSource endPlain;
        Task<> directRoutine = StartRoutine(owner, CountFrames(direct));
        Task<> nestedRoutine = StartRoutine(owner, CountFramesInside(nested));
        Task<> plainTask = CountFrames(plain, endPlain.Token());
        runner.Run(3);
        stopper.Stop(owner);
        runner.Run(3);
        EXPECT_EQ(direct, stopper.FramesBeforeStop);
        EXPECT_EQ(nested, stopper.FramesBeforeStop);
        // The plain task has no owner and counts on through both runs, 3 + 3 frames.
        EXPECT_EQ(plain, 6);
        EXPECT_TRUE(directRoutine.IsCanceled());
        EXPECT_TRUE(nestedRoutine.IsCanceled());
        EXPECT_FALSE(plainTask.IsCompleted());
        // The plain task writes to a local of this loop body, so it is cancelled and a frame is
        // run before that local goes.
        endPlain.Cancel();
        world.GetScene().Destroy(parent);
        runner.Step();
    }
    EXPECT_THAT(Unobserved, IsEmpty());
}

TEST_F(TaskTest, AnObjectActiveAgainRunsNewRoutines) {
    Owner& owner = world.GetScene().CreateObject("Ball").AddComponent<Owner>();
    owner.GetGameObject().SetActive(false);
    int whileInactive = 0, afterwards = 0;
    // Starting on an inactive object does not throw. The routine is cancelled before its first
    // wait is over, and activating the object later does not revive it.
    Task<> inactive = StartRoutine(owner, CountFrames(whileInactive));
    runner.Step();
    EXPECT_TRUE(inactive.IsCanceled());
    EXPECT_EQ(whileInactive, 0);

    owner.GetGameObject().SetActive(true);
    StartRoutine(owner, CountFrames(afterwards)).Forget();
    runner.Run(2);
    EXPECT_EQ(afterwards, 2);
}

Task<> AwaitsARoutineOf(Owner& owner, std::vector<std::string>& log) {
    // The awaiting task is not tied to the owner. It goes on in frame 2, when the routine's
    // two-frame wait ends, which the two frames run by the test just cover.
    co_await StartRoutine(owner, []() -> Task<> { co_await DelayFrames(2); }());
    log.push_back("awaited");
}

Task<> FailsAfterAFrame() {
    co_await NextFrame();
    throw std::runtime_error("splash failed");
}

TEST_F(TaskTest, ARoutineCanBeAwaitedAndItsErrorNamesItsOwner) {
    Owner& owner = world.GetScene().CreateObject("Ball").AddComponent<Owner>();
    std::vector<std::string> log;
    AwaitsARoutineOf(owner, log).Forget();
    StartRoutine(owner, FailsAfterAFrame()).Forget();
    runner.Run(2);
    EXPECT_THAT(log, ElementsAre("awaited"));
    EXPECT_THAT(Unobserved, ElementsAre("splash failed"));
    ASSERT_EQ(Origins.size(), 1u);
    EXPECT_THAT(Origins[0], HasSubstr("Owner on 'Ball'"));
}

}  // namespace
}  // namespace tb::task::test
