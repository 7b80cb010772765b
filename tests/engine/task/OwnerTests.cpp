/*
 * Checks how work bound to a component ends when that component is deactivated or destroyed, for
 * routines as well as tied tasks. The owners and the guards in the coroutine frames write to one
 * shared journal, so the order of its lines shows whether frames were released before their
 * owner's memory went. A line about a caught cancellation means that a frame was resumed with an
 * exception, and its absence means that the frame was dropped where it was suspended. Destruction
 * asked for between frames is carried out at the end of the next frame, which is why the tests
 * step on before they compare.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/task/StartRoutine.h"
#include "engine/task/StartTask.h"
#include "tests/engine/task/OwnerProbe.h"
#include "tests/engine/task/TaskTestFixture.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

namespace tb::task::test {
namespace {

int FrameCount() { return World::Current().GetTime().FrameCount(); }

// A plain task that awaits `work` and notes the cancellation it gets, with the frame it came in (the
// first frame after the start is 1).
Task<> AwaitsCancellation(const Task<>& work, std::vector<std::string>& journal) {
    // All cases share the fixture's world, whose frame count keeps rising, so the journal gets a
    // frame number relative to the start.
    const int start = FrameCount();
    try {
        co_await work;
    } catch (const OperationCanceled&) {
        journal.push_back("awaiter cancelled in frame " + std::to_string(FrameCount() - start));
    }
}

using Starter = std::function<Task<>(Watched&, Task<>)>;

struct OwnerEnd {
    std::string Name;
    Starter Start;
    std::function<void(Watched&)> Stop;  // between frames 1 and 2
    std::vector<std::string> Journal;    // after frame 3; empty while the work goes on
};

TEST_F(TaskTest, RoutinesStopOnDeactivationTiedTasksDoNotAndBothEndBeforeTheirDestroyedOwnerGoes) {
    const Starter routine = [](Watched& o, Task<> t) { return StartRoutine(o, std::move(t)); };
    const Starter tied = [](Watched& o, Task<> t) { return StartTask(o, std::move(t)); };
    const auto deactivate = [](Watched& o) { o.GetGameObject().SetActive(false); };
    const auto destroyObject = [](Watched& o) { o.GetScene().Destroy(o.GetGameObject()); };
    const auto destroyComponent = [](Watched& o) { o.GetScene().Destroy(o); };
    // Ended at the end of frame 2 without being resumed; the untied awaiter hears of it at the next tick.
    const std::vector<std::string> ended = {"Ball: inner released", "Ball: outer released", "Ball freed",
                                            "awaiter cancelled in frame 3"};
    const std::vector<OwnerEnd> ends = {
        {"routine, deactivated",
         routine,
         deactivate,
         {"Ball: cancellation caught", "Ball: inner released", "Ball: outer released",
          "awaiter cancelled in frame 2"}},
        {"routine, object destroyed", routine, destroyObject, ended},
        {"routine, component destroyed", routine, destroyComponent, ended},
        {"tied task, deactivated", tied, deactivate, {}},
        {"tied task, object destroyed", tied, destroyObject, ended},
        {"tied task, component destroyed", tied, destroyComponent, ended},
    };
    for (const OwnerEnd& end : ends) {
        SCOPED_TRACE(end.Name);
        // The earlier case wrote to the same journal, also during its cleanup, so each case starts
        // from an empty one.
        Journal.clear();
        GameObject& ball = world.GetScene().CreateObject("Ball");
        // Destroying only the component leaves the object alive, and destroying the object does
        // not. The weak reference tells the two apart for the cleanup below.
        WeakRef<GameObject> left(ball);
        Watched& owner = ball.AddComponent<Watched>(Journal, "Ball");
        // The work runs at once as far as its long delay, so both guards exist before frame 1.
        // Deactivation then makes a routine throw in the tick of frame 2, and the awaiter hears of
        // it in that same frame. Destruction releases the frames at the end of frame 2, after the
        // tick, so the awaiter gets its turn only in frame 3.
        Task<> work = end.Start(owner, GuardedWork(owner));
        AwaitsCancellation(work, Journal).Forget();
        runner.Step();
        end.Stop(owner);
        runner.Run(2);
        EXPECT_THAT(Journal, ElementsAreArray(end.Journal));
        // An empty expected journal stands for work that is still going, as with the tied task
        // whose owner was only deactivated.
        EXPECT_EQ(work.IsCanceled(), !end.Journal.empty());
        // This also ends the tied task that outlived the deactivation, so from here on each case
        // must show cancelled work and no waits left.
        if (left) world.GetScene().Destroy(*left);
        runner.Run(2);
        EXPECT_TRUE(work.IsCanceled());
        EXPECT_EQ(scheduler.WaitingCount(), 0u);
    }
    EXPECT_THAT(Unobserved, IsEmpty());
}

// Starts the guarded work, tied to itself, from its own OnDestroy.
struct StartsWorkOnDestroy : Watched {
    using Watched::Watched;
    // The task starts when its owner is already on its way out. It still runs up to its first
    // wait, which creates both guards, and must then be ended before the memory is freed.
    void OnDestroy() override { StartTask(*this, GuardedWork(*this)).Forget(); }
};

// Starts the guarded work, tied to its owner, when it is released: from the end of another tied task.
struct StartsWorkWhenReleased {
    Watched& Owner;
    // Runs when the coroutine frame holding this object is destroyed, so a new tied task appears
    // while the owner's tasks are being ended. Ending just the tasks known at the beginning would
    // miss it.
    ~StartsWorkWhenReleased() { StartTask(Owner, GuardedWork(Owner)).Forget(); }
};

Task<> ReleasesIntoWork(Watched& owner) {
    StartsWorkWhenReleased starter{owner};
    co_await Delay(100);
}

TEST_F(TaskTest, WorkTiedToAnOwnerThatIsBeingDestroyedEndsBeforeTheOwnerGoes) {
    GameObject& fromOnDestroy = world.GetScene().CreateObject("A");
    fromOnDestroy.AddComponent<StartsWorkOnDestroy>(Journal, "A");
    GameObject& fromRelease = world.GetScene().CreateObject("B");
    Watched& b = fromRelease.AddComponent<Watched>(Journal, "B");
    StartTask(b, ReleasesIntoWork(b)).Forget();
    runner.Step();
    world.GetScene().Destroy(fromOnDestroy);
    world.GetScene().Destroy(fromRelease);
    // Neither expected sequence has a line about a caught cancellation: the late work is released
    // at its wait without being resumed.
    runner.Run(2);
    EXPECT_THAT(Journal, ElementsAre("A: inner released", "A: outer released", "A freed",  //
                                     "B: inner released", "B: outer released", "B freed"));
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
}

// Destroys its owner and carries that out at once, from inside its own step.
Task<> DestroysItsOwnerNow(Watched& owner, std::vector<std::string>& journal) {
    // The first wait moves the rest into the scheduler's tick, so the owner is destroyed while
    // this coroutine is running and its frame cannot be released yet.
    co_await NextFrame();
    // The scene is fetched while the owner still exists. After the flush the owner is gone, which
    // is also why the journal is a separate parameter.
    Scene& scene = owner.GetScene();
    scene.Destroy(owner.GetGameObject());
    journal.push_back("flushing");
    scene.FlushDestroyed();
    journal.push_back("flushed");
    // The task ends at this wait. The test runs two more frames after the flush, enough for the
    // line below to show up in the journal if the task were resumed.
    co_await NextFrame();
    journal.push_back("resumed");
}

TEST_F(TaskTest, ATiedTaskThatIsRunningWhenItsOwnerGoesEndsAtItsNextWait) {
    auto& ball = world.GetScene().CreateObject("Ball").AddComponent<Watched>(Journal, "Ball");
    Task<> task = StartTask(ball, DestroysItsOwnerNow(ball, Journal));
    runner.Run(3);
    EXPECT_THAT(Journal, ElementsAre("flushing", "Ball freed", "flushed"));
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
}

// Swallows the cancellation of the awaited task, so this task can finish normally. The note
// appears only if this frame is resumed, which tells hearing of the other ending apart from being
// ended with its own owner.
Task<> AwaitsGuarded(Watched& owner, const Task<>& work) {
    Guard guard(owner, "awaiter");
    try {
        co_await work;
    } catch (const OperationCanceled&) {
        owner.Note("cancellation caught");
    }
}

// The journals differ by who goes first. When X goes, the work it awaits is released before X's
// own frame, even though Y lives on. When Y goes first, Y is freed before X's frame is released.
struct CrossEnd {
    std::string Name;
    std::vector<std::string> Destroyed;  // in this order, in one frame
    std::vector<std::string> Journal;
};

TEST_F(TaskTest, ATiedTaskAwaitingAnotherOwnersTiedTaskEndsWithItsOwnerAndHearsOfTheOtherEnding) {
    const std::vector<CrossEnd> ends = {
        {"awaited task's owner",
         {"Y"},
         {"Y: inner released", "Y: outer released", "Y freed", "X: cancellation caught", "X: awaiter released"}},
        {"awaiting task's owner",  // the awaited task is part of the work that ends
         {"X"},
         {"Y: inner released", "Y: outer released", "X: awaiter released", "X freed"}},
        {"both, awaiting first",
         {"X", "Y"},
         {"Y: inner released", "Y: outer released", "X: awaiter released", "X freed", "Y freed"}},
        {"both, awaited first",
         {"Y", "X"},
         {"Y: inner released", "Y: outer released", "Y freed", "X: awaiter released", "X freed"}},
    };
    for (const CrossEnd& end : ends) {
        SCOPED_TRACE(end.Name);
        Journal.clear();
        Watched& x = world.GetScene().CreateObject("X").AddComponent<Watched>(Journal, "X");
        Watched& y = world.GetScene().CreateObject("Y").AddComponent<Watched>(Journal, "Y");
        Task<> awaited = StartTask(y, GuardedWork(y));
        Task<> awaiting = StartTask(x, AwaitsGuarded(x, awaited));
        runner.Step();
        // Lookup by name finds this case's objects because the roots of the case before were
        // destroyed at the end of its loop pass.
        for (const std::string& name : end.Destroyed) world.GetScene().Destroy(*world.GetScene().Find(name));
        runner.Run(2);
        EXPECT_THAT(Journal, ElementsAreArray(end.Journal));
        EXPECT_TRUE(awaited.IsCanceled());
        // Some cases leave X or Y alive. Clearing them here keeps the names unique for the next
        // case.
        for (GameObject* root : world.GetScene().Roots()) world.GetScene().Destroy(*root);
        runner.Run(2);
        EXPECT_EQ(scheduler.WaitingCount(), 0u);
    }
}

// The bool is never produced. It has StartTask take a task with a result type, next to the plain
// ones used above.
Task<bool> OwnedFailsAfterAFrame() {
    co_await NextFrame();
    throw std::runtime_error("popup failed");
}

TEST_F(TaskTest, ATiedTasksUnobservedErrorNamesItsOwner) {
    auto& popup = world.GetScene().CreateObject("Popup").AddComponent<Watched>(Journal, "Popup");
    StartTask(popup, OwnedFailsAfterAFrame()).Forget();
    runner.Step();
    EXPECT_THAT(Unobserved, ElementsAre("popup failed"));
    ASSERT_EQ(Origins.size(), 1u);
    EXPECT_THAT(Origins[0], HasSubstr("Watched on 'Popup'"));
}

}  // namespace
}  // namespace tb::task::test
