#include "engine/task/TaskScheduler.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/task/PromiseBase.h"

namespace tb::task {
namespace {

// Float frame times are a few ulps off (0.02f is a little under 0.02): without this slack a 1 s wait at
// 50 frames a second would slip to the 51st frame. A microsecond is far below any frame.
constexpr double kSecondsTolerance = 1e-6;

}  // namespace

TaskScheduler::TaskScheduler(World& world) : _world(world) {}

TaskScheduler::~TaskScheduler() {
    // The world forgets a subsystem before destroying it, so nothing that runs while the frames below
    // are freed can wait here again.
    std::vector<Entry> waits = std::move(_waits);
    _waits.clear();
    for (Entry& entry : waits) {
        if (entry.Awaiter) PromiseBase::Abandon(*entry.Waiter);
    }
}

TaskScheduler& TaskScheduler::Current() {
    World* world = World::TryCurrent();
    TaskScheduler* scheduler = world ? world->FindSubsystem<TaskScheduler>() : nullptr;
    if (!scheduler) {
        throw std::logic_error("a task waits, but the current world has no TaskScheduler");
    }
    return *scheduler;
}

void TaskScheduler::Suspend(Wait& wait, PromiseBase& waiter) {
    _waits.push_back(
        {&wait, &waiter, wait.Token(), wait.Amount(), _world.GetTime().FrameCount(), wait.GetKind()});
}

void TaskScheduler::OnUpdate() {
    const Time& time = _world.GetTime();
    const int frame = time.FrameCount();
    const double deltaTime = time.DeltaTime();
    // Tasks resumed here may wait again; those waits are appended and first looked at in the next tick.
    const std::size_t count = _waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        Outcome outcome = Advance(_waits[i], frame, deltaTime);
        if (outcome == Outcome::Waiting) continue;
        Wait* wait = std::exchange(_waits[i].Awaiter, nullptr);
        PromiseBase* waiter = _waits[i].Waiter;
        wait->Finish(outcome == Outcome::Canceled);
        waiter->Handle().resume();
    }
    std::erase_if(_waits, [](const Entry& entry) { return !entry.Awaiter; });
}

TaskScheduler::Outcome TaskScheduler::Advance(Entry& entry, int frame, double deltaTime) {
    if (entry.Token.IsCancellationRequested() || entry.Waiter->StopRequested()) return Outcome::Canceled;
    if (entry.Kind == Wait::Kind::Tick) return Outcome::Done;
    if (entry.StartFrame == frame) return Outcome::Waiting;
    entry.Remaining -= entry.Kind == Wait::Kind::Seconds ? deltaTime : 1.0;
    bool done =
        entry.Kind == Wait::Kind::Seconds ? entry.Remaining <= kSecondsTolerance : entry.Remaining <= 0;
    return done ? Outcome::Done : Outcome::Waiting;
}

}  // namespace tb::task
