#include "engine/task/TaskScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/task/PromiseBase.h"

namespace tb::task {
namespace {

// Float frame times are a few ulps off (0.02f is a little under 0.02): without this slack a 1 s wait at
// 50 frames a second would slip to the 51st frame. A microsecond is far below any frame.
constexpr double kSecondsTolerance = 1e-6;

// A task keeps the serial number of its scheduler, not its address: a scheduler made later may take the
// address of one that has gone, but never its number.
// Never destroyed: the scheduler of a static world may end after every other static has gone.
std::vector<TaskScheduler*>& LivingSchedulers() {
    static std::vector<TaskScheduler*>& schedulers = *new std::vector<TaskScheduler*>;
    return schedulers;
}

std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

TaskScheduler::TaskScheduler(World& world) : _world(world), _serial(NextSerial()) {
    LivingSchedulers().push_back(this);
}

TaskScheduler::~TaskScheduler() {
    EndAll();
    std::erase(LivingSchedulers(), this);
}

TaskScheduler& TaskScheduler::Current() {
    TaskScheduler* scheduler = Find();
    if (!scheduler) {
        throw std::logic_error("a task waits, but the current world has no TaskScheduler");
    }
    return *scheduler;
}

TaskScheduler* TaskScheduler::Find() {
    World* world = World::TryCurrent();
    return world ? world->FindSubsystem<TaskScheduler>() : nullptr;
}

TaskScheduler* TaskScheduler::Living(std::uint64_t serial) {
    for (TaskScheduler* scheduler : LivingSchedulers()) {
        if (scheduler->_serial == serial) return scheduler;
    }
    return nullptr;
}

std::size_t TaskScheduler::WaitingCount() const {
    return std::count_if(_waits.begin(), _waits.end(), [](const Entry& entry) { return entry.Waiter; });
}

void TaskScheduler::Suspend(Wait& wait, PromiseBase& waiter) {
    if (_closed) {
        PromiseBase::End(waiter.Outermost());
        return;
    }
    waiter.WaitIn(*this);
    _waits.push_back(
        {&wait, &waiter, wait.Token(), wait.Amount(), _world.GetTime().FrameCount(), wait.GetKind()});
}

void TaskScheduler::ResumeNextTick(PromiseBase& awaiter) {
    if (_closed) {
        PromiseBase::End(awaiter.Outermost());
        return;
    }
    awaiter.WaitIn(*this);
    _waits.push_back({nullptr, &awaiter, {}, 0, _world.GetTime().FrameCount(), Wait::Kind::Tick});
}

void TaskScheduler::Drop(const PromiseBase& frame) noexcept {
    for (Entry& entry : _waits) {
        if (entry.Waiter == &frame) entry.Waiter = nullptr;
    }
}

void TaskScheduler::EndAll() noexcept {
    _closed = true;
    for (std::size_t i = 0; i < _waits.size(); ++i) {
        if (PromiseBase* waiter = _waits[i].Waiter) PromiseBase::End(waiter->Outermost());
    }
    _waits.clear();
}

void TaskScheduler::OnUpdate() {
    const Time& time = _world.GetTime();
    const int frame = time.FrameCount();
    const double deltaTime = time.DeltaTime();
    // Tasks resumed here may wait again; those waits are appended and first looked at in the next tick.
    // They may also end other tasks, whose entries are dropped on the way.
    const std::size_t count = _waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_waits[i].Waiter) continue;
        Outcome outcome = Advance(_waits[i], frame, deltaTime);
        if (outcome == Outcome::Waiting) continue;
        PromiseBase* waiter = std::exchange(_waits[i].Waiter, nullptr);
        if (Wait* wait = _waits[i].Awaiter) wait->Finish(outcome == Outcome::Canceled);
        waiter->Resume();
    }
    std::erase_if(_waits, [](const Entry& entry) { return !entry.Waiter; });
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
