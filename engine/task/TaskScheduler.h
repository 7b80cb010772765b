#pragma once

#include <cstddef>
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
//
// When the scheduler goes (world teardown) the tasks still waiting here, and the tasks awaiting them, end
// as cancelled without being resumed, so none of their code runs against a world that is gone; their
// frames are freed at once, or when the last Task object that holds one is dropped.
class TaskScheduler : public Subsystem {
public:
    explicit TaskScheduler(World& world);
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler() override;

    // The scheduler of World::Current(); throws std::logic_error when that world has none.
    static TaskScheduler& Current();

    std::size_t WaitingCount() const { return _waits.size(); }

    void OnUpdate() override;

private:
    friend class Wait;  // registers itself when its task suspends on it

    enum class Outcome { Waiting, Done, Canceled };

    struct Entry {
        Wait* Awaiter;  // null once resumed
        PromiseBase* Waiter;
        CancellationToken Token;
        double Remaining;  // seconds or frames
        int StartFrame;
        Wait::Kind Kind;
    };

    void Suspend(Wait& wait, PromiseBase& waiter);
    static Outcome Advance(Entry& entry, int frame, double deltaTime);

    World& _world;
    std::vector<Entry> _waits;
};

}  // namespace tb::task
