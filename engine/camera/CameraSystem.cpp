/*
 * Keeps weak lists of the enabled sources and brains, plus the running impulses. A late update
 * advances the sources first, then picks the live one, since what a source has to show can change
 * as it advances. The brains then show that source with the summed shake, and the impulses move on
 * last.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSource.h"
#include "engine/core/World.h"

namespace tb::camera {
namespace {

// Drops `item` and every entry whose target is gone.
template <class T>
void Drop(std::vector<WeakRef<T>>& list, const T* item) {
    // An expired reference is cleared out here too, so the lists do not fill with dead entries;
    // the other loops just skip them.
    std::erase_if(list, [item](const WeakRef<T>& ref) { return !ref || ref.Get() == item; });
}

}  // namespace

CameraSystem& CameraSystem::Of(World& world) {
    if (CameraSystem* system = Find(world)) return *system;
    return world.AddSubsystem<CameraSystem>(world);
}

CameraSystem* CameraSystem::Find(World& world) { return world.FindSubsystem<CameraSystem>(); }

void CameraSystem::Add(CameraSource& source) {
    // Dropping first prevents a double entry and moves a source enabled again to the end, where it
    // wins ties.
    Drop<CameraSource>(_sources, &source);
    _sources.emplace_back(source);
}

void CameraSystem::Remove(CameraSource& source) { Drop<CameraSource>(_sources, &source); }

void CameraSystem::Add(CameraBrain& brain) {
    Drop<CameraBrain>(_brains, &brain);
    _brains.emplace_back(brain);
}

void CameraSystem::Remove(CameraBrain& brain) { Drop<CameraBrain>(_brains, &brain); }

CameraSource* CameraSystem::LiveSource() const {
    CameraSource* live = nullptr;
    for (const WeakRef<CameraSource>& ref : _sources) {
        CameraSource* source = ref.Get();
        if (!source || !source->Standalone() || !source->State()) continue;
        // The >= lets a later entry win a tie: with priorities 10, 20, 20 in list order, the third
        // is live.
        if (!live || source->Priority >= live->Priority) live = source;
    }
    return live;
}

glm::vec3 CameraSystem::ImpulseOffset() const {
    glm::vec3 sum(0);
    for (const Impulse& impulse : _impulses) sum += impulse.Offset();
    return sum;
}

void CameraSystem::OnLateUpdate() {
    const Time& time = _world.GetTime();
    for (const WeakRef<CameraSource>& ref : _sources) {
        if (CameraSource* source = ref.Get()) source->Advance(time.DeltaTime(), time.FrameCount());
    }
    CameraSource* live = LiveSource();
    glm::vec3 shake = ImpulseOffset();
    for (const WeakRef<CameraBrain>& ref : _brains) {
        if (CameraBrain* brain = ref.Get()) brain->Show(live, shake);
    }
    // Impulses age after the brains have used them, so a new one is first shown at elapsed time 0,
    // where its sine starts from no offset.
    for (Impulse& impulse : _impulses) impulse.Advance(time.DeltaTime());
    std::erase_if(_impulses, [](const Impulse& impulse) { return impulse.Finished(); });
}

}  // namespace tb::camera
