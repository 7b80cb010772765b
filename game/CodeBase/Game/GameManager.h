#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "CodeBase/Game/GameState.h"
#include "CodeBase/Game/IFixedUpdateListener.h"
#include "CodeBase/Game/IGameFinishListener.h"
#include "CodeBase/Game/IGameListener.h"
#include "CodeBase/Game/IGamePauseListener.h"
#include "CodeBase/Game/IGameResumeListener.h"
#include "CodeBase/Game/IGameStartedListener.h"
#include "CodeBase/Game/ILateUpdateListener.h"
#include "CodeBase/Game/ILevelStartedListener.h"
#include "CodeBase/Game/IUpdateListener.h"
#include "CodeBase/Infrastructure/IdentitySet.h"
#include "engine/core/Component.h"

namespace Pomrel::Game {

// Knows the phase of the game, tells lifecycle listeners about its changes and forwards the engine's
// frame, physics-step and after-frame calls to timing listeners. It never owns a listener: each one
// is removed by whoever added it, before it goes.
//
// Registries keep insertion order and do not reuse a removed listener's position: a listener added
// later always comes last. A dispatch walks a copy of its registry, so a listener added during the
// walk is first called at the next dispatch, while one removed during the walk is no longer called.
class GameManager : public tb::Component {
public:
    // Files `listener` into each registry whose interface it implements; a listener already there
    // stays where it is.
    void AddListener(IGameListener& listener);
    template <class Range>
    void AddListeners(const Range& listeners);
    void RemoveListener(IGameListener& listener);

    // Each tells its listeners, then sets its state, whatever the state was. A failing listener ends
    // the dispatch and the state stays as it was.
    void StartGame();
    void PauseGame();
    void ResumeGame();
    void FinishGame();
    // Tells its listeners; the state does not change.
    void StartLevel();

    GameState State() const { return _state; }
    // The entries of all registries together (a listener in three of them counts three times): a count
    // that grows from level to level is a listener that never left.
    std::size_t ListenerCount() const;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    template <class Listener>
    using Registry = Infrastructure::IdentitySet<Listener>;

    static void RecordLifecycle(std::string_view name);

    Registry<IGameStartedListener> _gameStartedListeners;
    Registry<IGamePauseListener> _gamePauseListeners;
    Registry<IGameResumeListener> _gameResumeListeners;
    Registry<IGameFinishListener> _gameFinishListeners;
    Registry<ILevelStartedListener> _levelStartedListeners;
    Registry<IUpdateListener> _updateListeners;
    Registry<IFixedUpdateListener> _fixedUpdateListeners;
    Registry<ILateUpdateListener> _lateUpdateListeners;
    GameState _state = GameState::OFF;

    // Copies for the per-frame walks, kept so that forwarding does not allocate every frame.
    std::vector<IUpdateListener*> _updateWalk;
    std::vector<IFixedUpdateListener*> _fixedUpdateWalk;
    std::vector<ILateUpdateListener*> _lateUpdateWalk;
};

template <class Range>
void GameManager::AddListeners(const Range& listeners) {
    for (IGameListener* listener : listeners) AddListener(*listener);
}

}  // namespace Pomrel::Game
