#pragma once

namespace tb {

// An engine service that takes part in the frame loop (input, physics, tasks, tweens, rendering...).
// Within a phase, subsystems run in the order they were added to the world.
class Subsystem {
public:
    virtual ~Subsystem() = default;

    virtual void OnInput() {}       // devices polled, actions evaluated, pointer events routed
    virtual void OnFixedStep() {}   // in each fixed step, after the components' FixedUpdate
    virtual void OnUpdate() {}      // after the components' Update
    virtual void OnLateUpdate() {}  // after the components' LateUpdate
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}  // after deferred destruction
    // The world is about to be torn down, its objects still exist: end the work that may refer to them.
    virtual void OnWorldTeardown() {}
};

}  // namespace tb
