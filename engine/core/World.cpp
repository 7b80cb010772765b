#include "engine/core/World.h"

#include <cassert>

namespace tb {
namespace {
World* gCurrent = nullptr;
}

World::World() : _scene(std::make_unique<Scene>(*this)), _previous(gCurrent) { gCurrent = this; }

World::~World() {
    // Objects go first: their last callbacks may still use subsystems.
    _scene.reset();
    _tearingDown = true;
    // Newest first; a subsystem being destroyed no longer finds itself or the ones gone before it.
    while (!_subsystems.empty()) {
        Subsystem& last = *_subsystems.back();
        std::erase_if(_subsystemsByType, [&](const auto& entry) { return entry.second == &last; });
        _subsystems.pop_back();
    }
    gCurrent = _previous;
}

World& World::Current() {
    assert(gCurrent && "no world exists");
    return *gCurrent;
}

World* World::TryCurrent() { return gCurrent; }

template <class Fn>
void World::ForEachSubsystem(Fn fn) {
    for (size_t i = 0; i < _subsystems.size(); ++i) fn(*_subsystems[i]);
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
