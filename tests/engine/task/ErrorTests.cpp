/*
 * Follows an exception out of a task: when it reaches the unobserved-error handler, when it counts
 * as observed, and how it passes through awaits. The tests raise errors through a helper coroutine
 * that waits first, so the chosen wait decides whether the task has already failed when the call
 * returns. Reports collect in the fixture's list in the order they are made, while the
 * default-handler test does without the fixture and reads the log instead.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/task/Task.h"
#include "engine/task/Wait.h"
#include "tests/engine/task/TaskTestFixture.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace tb::task::test {
namespace {

Task<> Fails(Wait wait, std::string message) {
    co_await wait;
    throw std::runtime_error(message);
}

TEST_F(TaskTest, AnUnobservedErrorIsReportedOnceWhenNoOneCanObserveItAnyMore) {
    Fails(Delay(0), "forgotten at once").Forget();
    EXPECT_THAT(Unobserved, ElementsAre("forgotten at once"));

    Task<> held = Fails(Delay(0), "held");
    EXPECT_TRUE(held.IsFaulted());
    EXPECT_EQ(Unobserved.size(), 1u);  // someone may still ask
    // Replacing the last handle ends the chance to ask, so the report comes here and not when the
    // task failed.
    held = Task<>();
    EXPECT_THAT(Unobserved, ElementsAre("forgotten at once", "held"));

    Fails(NextFrame(), "after a wait").Forget();
    Task<> dropped = Fails(DelayFrames(2), "dropped while running");
    // Dropping the handle does not cancel the task: it still runs to its throw in frame 2, one
    // frame after the forgotten one.
    dropped = Task<>();
    runner.Run(5);
    EXPECT_THAT(Unobserved,
                ElementsAre("forgotten at once", "held", "after a wait", "dropped while running"));
}

TEST_F(TaskTest, AnErrorThatWasAskedForIsNotReported) {
    Task<> awaited = Fails(Delay(0), "inspected");
    ASSERT_TRUE(awaited.Error());
    EXPECT_THROW(awaited.Result(), std::runtime_error);
    awaited = Task<>();
    EXPECT_THAT(Unobserved, IsEmpty());
}

TEST_F(TaskTest, AnErrorPropagatesToTheAwaitingTask) {
    std::string caught;
    Task<> catching = [](std::string& out) -> Task<> {
        try {
            co_await Fails(NextFrame(), "inner");
        } catch (const std::runtime_error& e) {
            out = e.what();
        }
    }(caught);
    // Not caught: the chain ends faulted and the error is reported once, by the outermost task.
    []() -> Task<> { co_await []() -> Task<> { co_await Fails(NextFrame(), "uncaught"); }(); }().Forget();
    runner.Step();
    EXPECT_EQ(caught, "inner");
    EXPECT_THAT(Unobserved, ElementsAre("uncaught"));
}

TEST(TaskErrors, TheDefaultHandlerLogsTheErrorMessage) {
    tb::test::LogCapture log;
    World world;
    world.AddSubsystem<TaskScheduler>(world);
    Fails(NextFrame(), "boom").Forget();
    app::HeadlessRunner(world).Step();
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.Texts(LogLevel::Error)[0], HasSubstr("boom"));
}

TEST_F(TaskTest, WaitingInAWorldWithoutSchedulerFaultsTheTask) {
    World bare;
    // The wait looks up the current world, which is now the bare one. It throws inside the
    // coroutine, so the error is a logic_error and the helper's own throw is not reached.
    Task<> task = Fails(NextFrame(), "unreached");
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::logic_error);
}

}  // namespace
}  // namespace tb::task::test
