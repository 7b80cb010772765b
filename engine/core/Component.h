#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Cancellation.h"
#include "engine/core/Collision.h"
#include "engine/core/DestructionHooks.h"
#include "engine/core/Injection.h"
#include "engine/core/Trackable.h"

namespace tb {

class GameObject;
class Scene;
class Transform;

// Behaviour attached to a scene object. The scene calls the virtual steps: Awake when the object is first
// active, OnEnable at each activation, Start once before the first frame in which it is enabled, Update,
// FixedUpdate and LateUpdate while enabled, OnDisable at each deactivation, OnDestroy at the end of the
// frame in which it was destroyed.
class Component : public virtual Trackable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    const std::string& Name() const;
    // "Type on 'Object'", for messages.
    std::string Description() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and its OnEnable has run.
    bool IsActiveAndEnabled() const { return _live; }

    template <class T>
    T* GetComponent() const;

    // Cancelled (and replaced) whenever the object becomes inactive or the component is destroyed:
    // routines started on this component wait with it.
    CancellationToken RoutineToken() const { return _routines.Token(); }
    void StopAllRoutines();
    // Runs `callback` when the component is destroyed: after its OnDestroy, before its memory goes. Tasks
    // tied to the component end through it.
    [[nodiscard]] DestructionHooks::Registration WhenDestroyed(DestructionHooks::Callback callback) {
        return _destructionHooks.Add(std::move(callback));
    }

    // Runs the component's Construct with dependencies from `provider`; false when it has none.
    bool Inject(IInstanceProvider& provider);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}

private:
    friend class GameObject;
    friend class Scene;
    using Injector = bool (*)(Component&, IInstanceProvider&, std::string_view);

    GameObject* _gameObject = nullptr;
    Injector _injector = nullptr;
    CancellationSource _routines;
    DestructionHooks _destructionHooks;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyPending = false;
    bool _destroyed = false;
};

}  // namespace tb
