#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/core/WeakRef.h"
#include "engine/core/World.h"

namespace Pomrel::Infrastructure {

// Base of components meant to exist once: `class PaintManager : public Singleton<PaintManager>`.
// The first T to wake up is recorded; later ones destroy their own object. `instance()` finds or
// makes one on demand. The class-wide values are per T.
template <class T>
class Singleton : public tb::Component {
public:
    static inline bool verbose = false;
    static inline bool keepAlive = true;

    // The recorded instance; without a live one, the first active T in the scene, else a new object
    // named after T carrying a new T.
    static T& instance();
    static bool isInstanceAlive() { return _instance.Alive(); }

    // Records this object's T, or destroys this duplicate's object. Subclasses that extend the
    // creation step call this first.
    void Awake() override;

private:
    // Weak, so a destroyed instance is noticed and replaced.
    static inline tb::WeakRef<T> _instance;
};

template <class T>
T& Singleton<T>::instance() {
    if (T* alive = _instance.Get()) return *alive;
    tb::Scene& scene = tb::World::Current().GetScene();
    if (T* found = scene.FindFirstObjectByType<T>()) {
        _instance = found;
        return *found;
    }
    T& made = scene.CreateObject(tb::TypeName<T>()).template AddComponent<T>();
    _instance = &made;
    return made;
}

template <class T>
void Singleton<T>::Awake() {
    if (T* recorded = _instance.Get(); recorded && static_cast<tb::Component*>(recorded) != this) {
        if (verbose) {
            tb::Log::Info("SingleAccessPoint, Destroy duplicate instance " + Name() + " of " +
                          recorded->Name());
        }
        GetScene().Destroy(GetGameObject());
        return;
    }
    _instance = GetComponent<T>();
    if (keepAlive) {
        GetTransform().SetParent(nullptr);
        GetGameObject().DontDestroyOnLoad();
    }
    if (!verbose) return;
    if (T* recorded = _instance.Get()) {
        std::string typeName = tb::DemangledName(typeid(*recorded));
        tb::Log::Info("SingleAccessPoint instance found " + std::string(tb::SimpleName(typeName)));
    } else {
        tb::Log::Error("SingleAccessPoint<" + std::string(tb::SimpleTypeName<T>()) +
                       "> Instance null in Awake");
    }
}

}  // namespace Pomrel::Infrastructure
