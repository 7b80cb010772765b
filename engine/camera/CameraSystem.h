#pragma once

#include <vector>

#include "engine/camera/Impulse.h"
#include "engine/core/Subsystem.h"
#include "engine/core/WeakRef.h"

namespace tb {
class World;
}

namespace tb::camera {

class CameraBrain;
class CameraSource;

// Drives a world's cameras in its late-update phase, after every component's LateUpdate (so targets
// moved there count) and before rendering: it advances the enabled camera sources, picks the live
// one, moves the active impulses on and has every brain show the live source with their shake. All
// of it runs on scaled frame time: time scale 0 holds damping, blends and shakes.
class CameraSystem : public Subsystem {
public:
    explicit CameraSystem(World& world) : _world(world) {}

    // The world's system, added on first use; Find never adds one (for use at teardown).
    static CameraSystem& Of(World& world);
    static CameraSystem* Find(World& world);

    void Add(CameraSource& source);
    void Remove(CameraSource& source);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);
    void AddImpulse(const Impulse& impulse) { _impulses.push_back(impulse); }

    // The standalone enabled source of highest priority that has something to show; of equals, the
    // one enabled last. Null when there is none.
    CameraSource* LiveSource() const;
    // The sum of the active impulses' offsets.
    glm::vec3 ImpulseOffset() const;

    void OnLateUpdate() override;

private:
    World& _world;
    std::vector<WeakRef<CameraSource>> _sources;  // in the order they were enabled
    std::vector<WeakRef<CameraBrain>> _brains;
    std::vector<Impulse> _impulses;
};

}  // namespace tb::camera
