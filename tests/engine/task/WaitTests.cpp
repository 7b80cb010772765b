/*
 * Pins down the frame in which each kind of wait resumes, depending on where in the frame it was
 * started. A small coroutine waits and then records the current frame number, and the tests
 * compare those numbers with exact expectations. Frames are counted from 1, and the scheduler's
 * tick falls between Update and LateUpdate, so a wait begun in Update can still see the tick of
 * its own frame. Other tests vary the frame rate and the time scale.
 */
#include <functional>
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

int CurrentFrame() { return World::Current().GetTime().FrameCount(); }

Task<> NoteResumeFrame(Wait wait, std::vector<int>& frames) {
    co_await wait;
    frames.push_back(CurrentFrame());
}

// Starts a wait from its Update in the given frame, i.e. in the middle of that frame.
struct StartsInUpdate : Component {
    StartsInUpdate(std::function<Wait()> make, int frame, std::vector<int>& frames)
        : _make(std::move(make)), _frame(frame), _frames(frames) {}
    void Update() override {
        // Matches a single frame, so one wait is started per run. Forgetting the task lets it
        // outlive this call.
        if (CurrentFrame() == _frame) NoteResumeFrame(_make(), _frames).Forget();
    }

private:
    std::function<Wait()> _make;
    int _frame;
    std::vector<int>& _frames;
};

struct WaitCase {
    std::string Name;
    std::function<Wait()> Make;
    // A zero or negative delay does not suspend, so it records frame 0, before any frame has run.
    int BetweenFrames;   // resume frame when started before frame 1
    // Timed waits do not count the frame they start in: one second at 60 frames per second begun
    // in frame 10 ends in frame 70. Yield resumes at the next tick, which for a start in Update is
    // still that of frame 10, while NextFrame gives 11.
    int FromUpdateOf10;  // resume frame when started in the Update of frame 10
};

std::vector<WaitCase> Cases() {
    return {
        {"Delay 1 s", [] { return Delay(1.0f); }, 60, 70},
        {"Delay 0.5 s", [] { return Delay(0.5f); }, 30, 40},
        {"DelayMs 1000", [] { return DelayMs(1000); }, 60, 70},
        {"DelayMs 250", [] { return DelayMs(250); }, 15, 25},
        {"DelayFrames 7", [] { return DelayFrames(7); }, 7, 17},
        {"NextFrame", [] { return NextFrame(); }, 1, 11},
        {"Yield", [] { return Yield(); }, 1, 10},
        {"Delay 0", [] { return Delay(0); }, 0, 10},
        {"Delay negative", [] { return Delay(-1); }, 0, 10},
        {"DelayFrames 0", [] { return DelayFrames(0); }, 0, 10},
    };
}

TEST_F(TaskTest, EachWaitResumesOnItsFrameCountingFromTheFrameAfterItStarted) {
    for (const WaitCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        std::vector<int> between, fromUpdate;
        // Each case gets a new world, so its frame count starts at zero. It is declared after the
        // vectors because its tasks and its component hold references to them, and it must go
        // first.
        World caseWorld;
        caseWorld.AddSubsystem<TaskScheduler>(caseWorld);
        caseWorld.GetScene().CreateObject("Starter").AddComponent<StartsInUpdate>(c.Make, 10, fromUpdate);
        NoteResumeFrame(c.Make(), between).Forget();
        // The latest expected resume is in frame 70, so 80 frames cover every case with some to
        // spare.
        app::HeadlessRunner(caseWorld).Run(80);
        EXPECT_THAT(between, ElementsAre(c.BetweenFrames));
        EXPECT_THAT(fromUpdate, ElementsAre(c.FromUpdateOf10));
    }
}

TEST_F(TaskTest, ASecondOfDelayTakesASecondOfFramesAtCommonFrameRates) {
    for (int rate : {30, 50, 60, 120, 144}) {
        SCOPED_TRACE(rate);
        std::vector<int> frames;
        World rateWorld;
        rateWorld.AddSubsystem<TaskScheduler>(rateWorld);
        NoteResumeFrame(Delay(1.0f), frames).Forget();
        NoteResumeFrame(DelayMs(1000), frames).Forget();
        // Most of these frame lengths have no exact float value, so a sum of them can land just
        // beside one second. Expecting exactly `rate` frames catches a wait that ends a frame
        // early or late, and the five extra frames let a late one show up.
        app::HeadlessRunner(rateWorld, 1.0f / static_cast<float>(rate)).Run(rate + 5);
        EXPECT_THAT(frames, ElementsAre(rate, rate));
    }
}

TEST_F(TaskTest, WaitsStartedDuringTheTickCountFromTheNextFrame) {
    std::vector<int> frames;
    Task<> task = [](std::vector<int>& out) -> Task<> {
        co_await NextFrame();
        out.push_back(CurrentFrame());
        co_await Delay(0.5f);  // started inside frame 1's tick
        out.push_back(CurrentFrame());
        // Here Yield is started inside a tick, so the next tick is that of the following frame: 1
        // + 30 = 31 for the delay, then 32.
        co_await Yield();
        out.push_back(CurrentFrame());
    }(frames);
    runner.Run(40);
    EXPECT_THAT(frames, ElementsAre(1, 31, 32));
}

struct PhaseJournal : Component {
    explicit PhaseJournal(std::vector<std::string>& lines) : _lines(lines) {}
    void Update() override { _lines.push_back("Update"); }
    void LateUpdate() override { _lines.push_back("LateUpdate"); }

private:
    std::vector<std::string>& _lines;
};

TEST_F(TaskTest, TasksResumeAfterTheComponentsUpdateAndBeforeLateUpdate) {
    std::vector<std::string> lines;
    world.GetScene().CreateObject("Journal").AddComponent<PhaseJournal>(lines);
    Task<> task = [](std::vector<std::string>& out) -> Task<> {
        co_await NextFrame();
        out.push_back("task");
    }(lines);
    runner.Step();
    EXPECT_THAT(lines, ElementsAre("Update", "task", "LateUpdate"));
}

TEST_F(TaskTest, ScaledDelaysFollowTheTimeScaleAndFrameDelaysDoNot) {
    std::vector<int> seconds, frames;
    // At scale 0 the delay in seconds gets no time at all, while the delay in frames still counts
    // down.
    world.GetTime().SetTimeScale(0);
    NoteResumeFrame(Delay(1.0f), seconds).Forget();
    NoteResumeFrame(DelayFrames(5), frames).Forget();
    runner.Run(120);
    EXPECT_TRUE(seconds.empty());
    EXPECT_THAT(frames, ElementsAre(5));

    world.GetTime().SetTimeScale(2);  // the remaining second takes 30 frames
    // The 120 stopped frames contributed nothing. One frame short of the 30 needed, the delay must
    // still be pending; the next step is frame 120 + 30 = 150.
    runner.Run(29);
    EXPECT_TRUE(seconds.empty());
    runner.Step();
    EXPECT_THAT(seconds, ElementsAre(150));
}

}  // namespace
}  // namespace tb::task::test
