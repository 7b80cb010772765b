#include "engine/core/World.h"

#include <cassert>

namespace tb {
namespace {

struct Registry {
    std::vector<World*> Living;  // oldest first; worlds may end in any order
    std::vector<World*> AtWork;  // running a phase or their teardown, innermost last
};

// Never destroyed: a static world may end after every other static has gone.
Registry& Worlds() {
    static Registry& registry = *new Registry;
    return registry;
}

}  // namespace

World::AtWork::AtWork(World& world) { Worlds().AtWork.push_back(&world); }

World::AtWork::~AtWork() { Worlds().AtWork.pop_back(); }

template <class Fn>
void World::ForEachSubsystem(Fn fn) {
    for (size_t i = 0; i < _subsystems.size(); ++i) fn(*_subsystems[i]);
}

World::World() : _scene(std::make_unique<Scene>(*this)) { Worlds().Living.push_back(this); }

World::~World() {
    {
        AtWork atWork(*this);
        TearDown();
    }
    std::erase(Worlds().Living, this);
}

void World::TearDown() {
    // Suspended tasks end first, while everything they may refer to exists; then the objects, whose last
    // callbacks may still use subsystems.
    ForEachSubsystem([](Subsystem& s) { s.OnWorldTeardown(); });
    _scene.reset();
    _tearingDown = true;
    // Newest first; a subsystem being destroyed no longer finds itself or the ones gone before it.
    while (!_subsystems.empty()) {
        Subsystem& last = *_subsystems.back();
        std::erase_if(_subsystemsByType, [&](const auto& entry) { return entry.second == &last; });
        _subsystems.pop_back();
    }
}

World& World::Current() {
    World* world = TryCurrent();
    assert(world && "no world exists");
    return *world;
}

World* World::TryCurrent() {
    const Registry& worlds = Worlds();
    if (!worlds.AtWork.empty()) return worlds.AtWork.back();
    return worlds.Living.empty() ? nullptr : worlds.Living.back();
}

void World::Frame(float unscaledSeconds) {
    BeginFrame(unscaledSeconds);
    RunInput();
    RunFixedSteps();
    RunUpdate();
    RunLateUpdate();
    RunRender();
    EndFrame();
}

void World::BeginFrame(float unscaledSeconds) {
    AtWork atWork(*this);
    _time.BeginFrame(unscaledSeconds);
    _keyboard.BeginFrame();
    _pointer.BeginFrame();
    _scene->RunPendingStarts();
}

void World::RunInput() {
    AtWork atWork(*this);
    ForEachSubsystem([](Subsystem& s) { s.OnInput(); });
}

void World::RunFixedSteps() {
    AtWork atWork(*this);
    while (_time.NextFixedStep()) {
        _scene->RunPendingStarts();
        _scene->RunFixedUpdate();
        ForEachSubsystem([](Subsystem& s) { s.OnFixedStep(); });
    }
    _time.EndFixedSteps();
}

void World::RunUpdate() {
    AtWork atWork(*this);
    _scene->RunPendingStarts();
    _scene->RunUpdate();
    ForEachSubsystem([](Subsystem& s) { s.OnUpdate(); });
}

void World::RunLateUpdate() {
    AtWork atWork(*this);
    _scene->RunLateUpdate();
    ForEachSubsystem([](Subsystem& s) { s.OnLateUpdate(); });
}

void World::RunRender() {
    AtWork atWork(*this);
    ForEachSubsystem([](Subsystem& s) { s.OnRender(); });
}

void World::EndFrame() {
    AtWork atWork(*this);
    _scene->FlushDestroyed();
    ForEachSubsystem([](Subsystem& s) { s.OnEndOfFrame(); });
}

}  // namespace tb
