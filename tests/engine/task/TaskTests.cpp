/*
 * Checks the basic contract of a task: it starts running inside the call, suspends only at a wait
 * that is not over yet, and hands its result or error to whoever awaits it. The helpers differ in
 * whether they suspend, so the tests can tell completion within the call from completion in a
 * later frame. Handles matter as well: the tests hold, drop, forget and share them to show what
 * each does to the running task.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/task/Task.h"
#include "engine/task/Wait.h"
#include "tests/engine/task/TaskTestFixture.h"

using testing::ElementsAre;

namespace tb::task::test {
namespace {

Task<> Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_await NextFrame();
    log.push_back("second");
}

TEST_F(TaskTest, ATaskRunsSynchronouslyUpToItsFirstWait) {
    std::vector<std::string> log;
    Task<> task = Steps(log);
    EXPECT_THAT(log, ElementsAre("first"));
    EXPECT_EQ(task.Status(), TaskStatus::Pending);
    EXPECT_FALSE(task.IsCompleted());
    // Asking a pending task for its result throws; it neither blocks nor runs the scheduler.
    EXPECT_THROW(task.Result(), std::logic_error);
    runner.Step();
    EXPECT_THAT(log, ElementsAre("first", "second"));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

Task<int> Immediately(int value) { co_return value; }

Task<int> After(Wait wait, int value) {
    co_await wait;
    co_return value;
}

TEST_F(TaskTest, AwaitingTasksThatEndedSynchronouslyDoesNotSuspend) {
    Task<int> sum = []() -> Task<int> {
        // Neither awaited task suspends, since the first has no wait and the second a delay of
        // zero. The outer task therefore ends within the call with 2 + 3 = 5 and leaves nothing in
        // the scheduler.
        int a = co_await Immediately(2);
        int b = co_await After(Delay(0), 3);
        co_return a + b;
    }();
    EXPECT_TRUE(sum.IsCompletedSuccessfully());
    EXPECT_EQ(sum.Result(), 5);
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
}

TEST_F(TaskTest, AnAwaiterResumesInTheFrameItsAwaitedTaskEnds) {
    std::vector<int> frames;
    Task<int> chain = [](std::vector<int>& out) -> Task<int> {
        // The first wait ends in frame 2 and the next starts in that same tick, so it ends in
        // frame 2 + 3 = 5. A frame lost on each handover from the ended task to its awaiter would
        // give later numbers.
        int a = co_await After(DelayFrames(2), 1);
        out.push_back(World::Current().GetTime().FrameCount());
        int b = co_await After(DelayFrames(3), 10);
        out.push_back(World::Current().GetTime().FrameCount());
        co_return a + b;
    }(frames);
    runner.Run(4);
    EXPECT_FALSE(chain.IsCompleted());
    runner.Step();
    EXPECT_THAT(frames, ElementsAre(2, 5));
    EXPECT_EQ(chain.Result(), 11);
}

TEST_F(TaskTest, AHeldTaskCanBeAwaitedAgainAndKeepsItsResult) {
    Task<std::string> source = []() -> Task<std::string> {
        co_await NextFrame();
        co_return "paint";
    }();
    Task<std::string> twice = [](const Task<std::string>& from) -> Task<std::string> {
        // The first await suspends and the second finds the task ended. Awaiting a named task must
        // leave its result in place, since the second await and the test's last check read it
        // again.
        std::string a = co_await from;
        std::string b = co_await from;
        co_return a + b;
    }(source);
    runner.Step();
    EXPECT_EQ(twice.Result(), "paintpaint");
    EXPECT_EQ(source.Result(), "paint");
}

TEST_F(TaskTest, AMoveOnlyResultIsMovedOutOfATemporaryTask) {
    Task<int> unboxed = []() -> Task<int> {
        // A unique_ptr cannot be copied, so this compiles only if awaiting a temporary task moves
        // the result out.
        std::unique_ptr<int> box = co_await []() -> Task<std::unique_ptr<int>> {
            co_await NextFrame();
            co_return std::make_unique<int>(7);
        }();
        co_return *box;
    }();
    runner.Step();
    EXPECT_EQ(unboxed.Result(), 7);
}

TEST_F(TaskTest, AnEmptyTaskCountsAsEnded) {
    Task<> none;
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    Task<> awaitsNone = [](const Task<>& t) -> Task<> { co_await t; }(none);
    EXPECT_TRUE(awaitsNone.IsCompletedSuccessfully());
    // An empty task counts as ended, yet one with a result type has no value to give, so asking
    // for it throws.
    EXPECT_THROW(Task<int>().Result(), std::logic_error);
}

TEST_F(TaskTest, AForgottenTaskRunsToItsEnd) {
    std::vector<std::string> log;
    Steps(log).Forget();
    Task<> dropped = Steps(log);
    // Dropping the handle has the same effect as Forget: the task stays with the scheduler and
    // writes its second line.
    dropped = Task<>();
    runner.Step();
    EXPECT_THAT(log, ElementsAre("first", "first", "second", "second"));
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
}

Task<int> Relay(const Task<int>& from) { co_return co_await from; }

TEST_F(TaskTest, ASecondTaskAwaitingARunningTaskFailsAtItsAwaitAndTheFirstGetsTheResult) {
    Task<int> running = After(NextFrame(), 4);
    Task<int> first = Relay(running);
    // The first relay is already registered as the awaiter, so this one throws at its await and is
    // faulted before the call returns. The first keeps its place and gets the 4.
    Task<int> second = Relay(running);
    ASSERT_TRUE(second.IsFaulted());
    try {
        second.Result();
        ADD_FAILURE() << "the second await went through";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "a task is awaited by a second task while the first still waits for it");
    }
    runner.Step();
    EXPECT_EQ(first.Result(), 4);
    EXPECT_EQ(Relay(running).Result(), 4);  // an ended task can be awaited by anyone
}

}  // namespace
}  // namespace tb::task::test
