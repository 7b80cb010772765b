/*
 * Checks how cancelling a token ends tasks that are waiting on it. Cancel itself completes
 * nothing: the wait ends at the next runner step by throwing OperationCanceled inside the
 * coroutine, and the exception passes through each awaiting task until one catches it. The tests
 * step the runner by hand and look at the task's state, a flag or log written after the wait, and
 * the fixture's Unobserved list, which must stay empty.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/task/OperationCanceled.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"
#include "tests/engine/task/TaskTestFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace tb::task::test {
namespace {

// The wait is copied or moved into the coroutine's own frame, but the flag is a reference and must
// outlive the task. It turns true only if the wait ends without throwing.
Task<> WaitThenMark(Wait wait, bool& passed) {
    co_await wait;
    passed = true;
}

TEST_F(TaskTest, ACancelledWaitEndsSilentlyAtTheNextTick) {
    CancellationSource source;
    bool passed = false;
    Task<> task = WaitThenMark(Delay(10, source.Token()), passed);
    runner.Step();
    source.Cancel();
    EXPECT_FALSE(task.IsCompleted());  // only at the next tick
    runner.Step();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(passed);
    EXPECT_THROW(task.Result(), OperationCanceled);
    // The cancelled wait must also leave the scheduler, well before its ten seconds are over.
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
    EXPECT_THAT(Unobserved, IsEmpty());
}

TEST_F(TaskTest, AWaitOnAnAlreadyCancelledTokenEndsAtTheNextTickToo) {
    // Covers each way to build a wait, including a delay of 0, which must still suspend for one
    // step and not finish on the spot.
    const std::vector<std::pair<std::string, std::function<Wait(CancellationToken)>>> waits = {
        {"Delay", [](CancellationToken t) { return Delay(5, t); }},
        {"Delay 0", [](CancellationToken t) { return Delay(0, t); }},
        {"DelayMs", [](CancellationToken t) { return DelayMs(100, t); }},
        {"DelayFrames", [](CancellationToken t) { return DelayFrames(3, t); }},
        {"NextFrame", [](CancellationToken t) { return NextFrame(t); }},
        {"Yield", [](CancellationToken t) { return Yield(t); }},
    };
    CancellationSource source;
    source.Cancel();
    for (const auto& [name, make] : waits) {
        SCOPED_TRACE(name);
        bool passed = false;
        Task<> task = WaitThenMark(make(source.Token()), passed);
        EXPECT_FALSE(task.IsCompleted());
        runner.Step();
        EXPECT_TRUE(task.IsCanceled());
        EXPECT_FALSE(passed);
    }
    EXPECT_THAT(Unobserved, IsEmpty());
}

TEST_F(TaskTest, CancellationPropagatesToTheAwaiterWhichMayCatchIt) {
    CancellationSource source;
    bool passed = false;
    std::vector<std::string> log;
    // Both lambdas take what they need as parameters, which are kept in the coroutine frame.
    // Captures would live in the lambda object, which is gone at the end of this statement while
    // the task still runs.
    Task<> uncaught = [](CancellationToken token, bool& mark) -> Task<> {
        // The inner and outer coroutine set the same flag, so finding it false proves that neither
        // got past its wait.
        co_await WaitThenMark(Delay(10, token), mark);
        mark = true;
    }(source.Token(), passed);
    Task<> caught = [](CancellationToken token, std::vector<std::string>& out) -> Task<> {
        bool unused = false;
        try {
            co_await WaitThenMark(DelayFrames(100, token), unused);
        } catch (const OperationCanceled&) {
            out.push_back("caught");
        }
        // This wait has no token, so the cancelled source does not touch it and the task can
        // finish normally one step later.
        co_await NextFrame();
        out.push_back("went on");
    }(source.Token(), log);
    source.Cancel();
    // One step is enough for the exception to pass from the inner task to the outer one, so
    // "caught" is already logged.
    runner.Step();
    EXPECT_TRUE(uncaught.IsCanceled());
    EXPECT_FALSE(passed);
    EXPECT_THAT(log, ElementsAre("caught"));
    runner.Step();
    EXPECT_THAT(log, ElementsAre("caught", "went on"));
    EXPECT_TRUE(caught.IsCompletedSuccessfully());
}

// Several loops poll once a second with one shared source, as the paintable manager does; one of them
// cancels the source from inside its own step.
struct Polling {
    CancellationSource Source;
    std::vector<std::string> Polls;
    // Counts the polls of all loops together, not those of one loop.
    int CancelAtPoll = 4;
};

// The name is copied into the coroutine, but the shared state is a reference, so it must be
// declared before the tasks and outlive them.
Task<> PollLoop(Polling& polling, std::string name) {
    // The loop has no exit of its own; the exception thrown by the cancelled wait is what ends the
    // task.
    while (true) {
        co_await DelayMs(1000, polling.Source.Token());
        polling.Polls.push_back(name + "@" + std::to_string(World::Current().GetTime().FrameCount()));
        if (static_cast<int>(polling.Polls.size()) == polling.CancelAtPoll) polling.Source.Cancel();
    }
}

TEST_F(TaskTest, PollingLoopsSharingASourceAllEndOnceItIsCancelled) {
    Polling polling;
    std::vector<Task<>> loops;
    loops.push_back(PollLoop(polling, "a"));
    runner.Run(30);
    loops.push_back(PollLoop(polling, "b"));
    runner.Run(15);
    loops.push_back(PollLoop(polling, "c"));
    runner.Run(75);  // to frame 120, where a's second poll cancels
    // A second is 60 frames here. Loop a starts at 0 and polls at 60 and 120, b starts at 30 and
    // polls at 90, and c starts at 45 and polls at 105. The fourth poll in total is a's second.
    EXPECT_THAT(polling.Polls, ElementsAre("a@60", "b@90", "c@105", "a@120"));
    EXPECT_FALSE(loops[0].IsCompleted());  // the canceller ends at its next wait
    runner.Step();
    for (const Task<>& loop : loops) EXPECT_TRUE(loop.IsCanceled());
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
    // Two more seconds would give any loop still alive time to poll again, so a count that stays
    // at 4 shows that all have stopped.
    runner.Run(120);
    EXPECT_EQ(polling.Polls.size(), 4u);
    EXPECT_THAT(Unobserved, IsEmpty());
}

}  // namespace
}  // namespace tb::task::test
