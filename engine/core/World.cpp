#include "engine/core/World.h"

#include <cassert>

namespace tb {
namespace {

// The living worlds, oldest first. Worlds may end in any order.
std::vector<World*>& LivingWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

}  // namespace

template <class Fn>
void World::ForEachSubsystem(Fn fn) {
    for (size_t i = 0; i < _subsystems.size(); ++i) fn(*_subsystems[i]);
}

World::World() : _scene(std::make_unique<Scene>(*this)) { LivingWorlds().push_back(this); }

World::~World() {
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
    std::erase(LivingWorlds(), this);
}

World& World::Current() {
    assert(!LivingWorlds().empty() && "no world exists");
    return *LivingWorlds().back();
}

World* World::TryCurrent() { return LivingWorlds().empty() ? nullptr : LivingWorlds().back(); }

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
    _time.BeginFrame(unscaledSeconds);
    _keyboard.BeginFrame();
    _pointer.BeginFrame();
    _scene->RunPendingStarts();
}

void World::RunInput() {
    ForEachSubsystem([](Subsystem& s) { s.OnInput(); });
}

void World::RunFixedSteps() {
    while (_time.NextFixedStep()) {
        _scene->RunPendingStarts();
        _scene->RunFixedUpdate();
        ForEachSubsystem([](Subsystem& s) { s.OnFixedStep(); });
    }
    _time.EndFixedSteps();
}

void World::RunUpdate() {
    _scene->RunPendingStarts();
    _scene->RunUpdate();
    ForEachSubsystem([](Subsystem& s) { s.OnUpdate(); });
}

void World::RunLateUpdate() {
    _scene->RunLateUpdate();
    ForEachSubsystem([](Subsystem& s) { s.OnLateUpdate(); });
}

void World::RunRender() {
    ForEachSubsystem([](Subsystem& s) { s.OnRender(); });
}

void World::EndFrame() {
    _scene->FlushDestroyed();
    ForEachSubsystem([](Subsystem& s) { s.OnEndOfFrame(); });
}

}  // namespace tb
