#pragma once

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EventLog.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Layers.h"
#include "engine/core/Pointer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace tb {

// Everything one running game shares: the scene, the clocks, the random generator, the keyboard, the
// layers, the event log and the engine's subsystems. Code without a scene object at hand reaches its world
// through World::Current(): the world running a phase of its frame or tearing itself down, whatever worlds
// are newer, so that what an older world's objects and tasks make (tasks, tweens, sources) stays in it;
// outside any world's work, the newest living world. When that ends, the newest of the others is current
// again, whatever order worlds end in.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World& Current();
    static World* TryCurrent();

    Scene& GetScene() { return *_scene; }
    Time& GetTime() { return _time; }
    Random& GetRandom() { return _random; }
    Keyboard& GetKeyboard() { return _keyboard; }
    Pointer& GetPointer() { return _pointer; }
    Application& GetApplication() { return _application; }
    Screen& GetScreen() { return _screen; }
    Layers& GetLayers() { return _layers; }
    EventLog& GetEvents() { return _events; }

    // Throws std::logic_error once the world has begun to destroy its subsystems.
    template <class T, class... Args>
    T& AddSubsystem(Args&&... args);
    template <class T>
    T* FindSubsystem() const;
    template <class T>
    T& GetSubsystem() const;

    // One whole frame, in the loop's order; the phases are public for drivers that interleave work.
    void Frame(float unscaledSeconds);
    void BeginFrame(float unscaledSeconds);
    void RunInput();
    void RunFixedSteps();
    void RunUpdate();
    void RunLateUpdate();
    void RunRender();
    void EndFrame();

private:
    // Makes a world current for as long as it lives; nests.
    class AtWork {
    public:
        explicit AtWork(World& world);
        AtWork(const AtWork&) = delete;
        AtWork& operator=(const AtWork&) = delete;
        ~AtWork();
    };

    template <class Fn>
    void ForEachSubsystem(Fn fn);
    void TearDown();

    Time _time;
    Random _random;
    Keyboard _keyboard;
    Pointer _pointer;
    Application _application;
    Screen _screen;
    Layers _layers;
    EventLog _events{_time};
    std::vector<std::unique_ptr<Subsystem>> _subsystems;
    std::unordered_map<std::type_index, Subsystem*> _subsystemsByType;
    std::unique_ptr<Scene> _scene;
    bool _tearingDown = false;
};

template <class T, class... Args>
T& World::AddSubsystem(Args&&... args) {
    // Teardown destroys the subsystems one by one, newest first; one added meanwhile would be added to
    // the list being taken apart.
    if (_tearingDown) throw std::logic_error("a " + TypeName<T>() + " is added while the world is torn down");
    auto subsystem = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *subsystem;
    _subsystemsByType[typeid(T)] = &ref;
    _subsystems.push_back(std::move(subsystem));
    return ref;
}

template <class T>
T* World::FindSubsystem() const {
    auto it = _subsystemsByType.find(typeid(T));
    return it == _subsystemsByType.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T& World::GetSubsystem() const {
    if (T* found = FindSubsystem<T>()) return *found;
    throw std::logic_error("the world has no " + TypeName<T>() + " subsystem");
}

}  // namespace tb
