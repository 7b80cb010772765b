/*
 * Reaches the scene, transform and name through the GameObject that holds the component, so those
 * accessors need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tb {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

Scene& Component::GetScene() const { return _gameObject->GetScene(); }

const std::string& Component::Name() const { return _gameObject->Name(); }

std::string Component::Description() const { return DemangledName(typeid(*this)) + " on '" + Name() + "'"; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject && _gameObject->Registered()) _gameObject->GetScene().Refresh(*this);
}

void Component::StopAllRoutines() {
    // Tokens already handed out share the old source's flag and stay cancelled; the fresh source
    // lets routines started later run.
    _routines.Cancel();
    _routines = CancellationSource();
}

bool Component::Inject(IInstanceProvider& provider) {
    if (!_injector) return false;
    return _injector(*this, provider, Description());
}

}  // namespace tb
