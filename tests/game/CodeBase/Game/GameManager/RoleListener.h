/*
 * Builds test listeners out of role mixins that record each call they receive. Every mixin
 * implements one listener interface and passes the name of the call to a common base, which writes
 * it to the journal and then runs the hook. RoleListener joins the chosen mixins and binds the
 * base once to a journal and a name. The journal is borrowed, so it must outlive the calls.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CodeBase/Game/IAwakeListener.h"
#include "CodeBase/Game/IDisableListener.h"
#include "CodeBase/Game/IEnableListener.h"
#include "CodeBase/Game/IFixedUpdateListener.h"
#include "CodeBase/Game/IGameFinishListener.h"
#include "CodeBase/Game/IGamePauseListener.h"
#include "CodeBase/Game/IGameResumeListener.h"
#include "CodeBase/Game/IGameStartedListener.h"
#include "CodeBase/Game/ILateUpdateListener.h"
#include "CodeBase/Game/ILevelStartedListener.h"
#include "CodeBase/Game/IStartListener.h"
#include "CodeBase/Game/IUpdateListener.h"
#include "engine/core/IDisposable.h"

namespace Pomrel::Game::test {

// Writes "<name>.<call>" into a shared journal for every call it receives, then runs its hook (which
// tests use to fail, or to change registries from inside a call).
class Noter {
public:
    virtual ~Noter() = default;

    // May stay empty. It receives the call name without the listener's name, for example Started.
    std::function<void(std::string_view call)> Hook;

    // A separate step instead of a constructor, so that the base can be default-constructed and
    // the mixins need no constructors to pass arguments on.
    void Bind(std::vector<std::string>& journal, std::string name) {
        _journal = &journal;
        _name = std::move(name);
    }
    const std::string& Name() const { return _name; }

protected:
    void Note(std::string_view call) {
        // Written before the hook runs, so the entry remains even if the hook throws.
        _journal->push_back(_name + "." + std::string(call));
        if (Hook) Hook(call);
    }

private:
    std::vector<std::string>* _journal = nullptr;
    std::string _name;
};

// One mixin per role, each noting its own call.
struct Started : IGameStartedListener, virtual Noter {
    void OnGameStarted() override { Note("Started"); }
};
struct Paused : IGamePauseListener, virtual Noter {
    void OnGamePause() override { Note("Paused"); }
};
struct Resumed : IGameResumeListener, virtual Noter {
    void OnGameResume() override { Note("Resumed"); }
};
struct Finished : IGameFinishListener, virtual Noter {
    void OnGameFinish() override { Note("Finished"); }
};
struct LevelStarted : ILevelStartedListener, virtual Noter {
    void OnLevelStarted() override { Note("LevelStarted"); }
};
struct Updated : IUpdateListener, virtual Noter {
    // The noted text is the call, not the type name, so a journal shows L.Update for this role.
    void OnUpdate() override { Note("Update"); }
};
struct FixedUpdated : IFixedUpdateListener, virtual Noter {
    void OnFixedUpdate() override { Note("FixedUpdate"); }
};
struct LateUpdated : ILateUpdateListener, virtual Noter {
    void OnLateUpdate() override { Note("LateUpdate"); }
};
struct Awoken : IAwakeListener, virtual Noter {
    void OnAwake() override { Note("Awake"); }
};
struct Enabled : IEnableListener, virtual Noter {
    void OnEnabled() override { Note("Enabled"); }
};
struct Begun : IStartListener, virtual Noter {
    void OnStart() override { Note("Start"); }
};
struct Disabled : IDisableListener, virtual Noter {
    void OnDisabled() override { Note("Disabled"); }
};
struct Disposed : tb::IDisposable, virtual Noter {
    void Dispose() override { Note("Dispose"); }
};

// A listener playing exactly the given roles.
template <class... Roles>
struct RoleListener : Roles... {
    RoleListener(std::vector<std::string>& journal, std::string name) {
        // Bind comes from a base that depends on the template arguments, so this-> is needed for
        // the name to be found.
        this->Bind(journal, std::move(name));
    }
};

}  // namespace Pomrel::Game::test
