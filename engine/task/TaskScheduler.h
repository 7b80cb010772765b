#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Subsystem.h"
#include "engine/task/Wait.h"

namespace tb {
class World;
}

namespace tb::task {

// Holds the tasks that wait for frames or game time and resumes them in the update phase, after the
// components' Update. Add one to each world that runs tasks: world.AddSubsystem<TaskScheduler>(world).
// A task waits in the scheduler of the world it started in (World::Current() then), whichever world is
// newer or at work when it waits again.
//
// When the world is torn down, before its objects go, the tasks waiting here and the tasks awaiting them
// are ended (PromiseBase::End): their frames are destroyed without resuming them. A task that begins to
// wait from then on (from an OnDisable or OnDestroy of the teardown) is ended the same way at once.
class TaskScheduler : public Subsystem {
public:
    explicit TaskScheduler(World& world);
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler() override;

    // The scheduler of World::Current(); throws std::logic_error when that world has none.
    static TaskScheduler& Current();
    // The same, or null.
    static TaskScheduler* Find();
    // The scheduler with this serial number while it lives, else null. Numbers are never reused.
    static TaskScheduler* Living(std::uint64_t serial);
    std::uint64_t Serial() const { return _serial; }

    // The tasks waiting here.
    std::size_t WaitingCount() const;

    void OnUpdate() override;
    void OnWorldTeardown() override { EndAll(); }

private:
    friend class Wait;         // registers itself when its task suspends on it
    friend class PromiseBase;  // hands over the awaiter of a task it ended, and forgets the frames it ends

    enum class Outcome { Waiting, Done, Canceled };

    struct Entry {
        Wait* Awaiter;        // null for the awaiter of an ended task, which is resumed at the next tick
        PromiseBase* Waiter;  // null once resumed or ended
        CancellationToken Token;
        double Remaining;  // seconds or frames
        int StartFrame;
        Wait::Kind Kind;
    };

    void Suspend(Wait& wait, PromiseBase& waiter);
    void ResumeNextTick(PromiseBase& awaiter);
    void Drop(const PromiseBase& frame) noexcept;
    void EndAll() noexcept;
    static Outcome Advance(Entry& entry, int frame, double deltaTime);

    World& _world;
    std::uint64_t _serial;
    std::vector<Entry> _waits;
    bool _closed = false;
};

}  // namespace tb::task
