/*
 * Turns one call into callbacks on the listeners that play the matching role. AddListener sorts an
 * object into the registries by its runtime type, RemoveListener takes it out again, and each
 * dispatch walks a single registry. StartGame, PauseGame, ResumeGame and FinishGame set the state
 * after their walk; the frame and physics calls never look at it.
 */
#include "CodeBase/Game/GameManager.h"

#include "engine/core/World.h"

namespace Pomrel::Game {
namespace {

// The cast must be dynamic because roles derive virtually from IGameListener. It yields null for a
// role the listener does not play, and Add is relied on to ignore that.
template <class Listener>
void Insert(Infrastructure::IdentitySet<Listener>& registry, IGameListener& listener) {
    registry.Add(dynamic_cast<Listener*>(&listener));
}

// Needs a listener that is still whole: once its destructor has got down to IGameListener, the
// cast finds no role and the entry stays behind.
template <class Listener>
void Erase(Infrastructure::IdentitySet<Listener>& registry, IGameListener& listener) {
    if (auto* typed = dynamic_cast<Listener*>(&listener)) registry.Remove(typed);
}

}  // namespace

void GameManager::AddListener(IGameListener& listener) {
    Insert(_gameStartedListeners, listener);
    Insert(_gamePauseListeners, listener);
    Insert(_gameResumeListeners, listener);
    Insert(_gameFinishListeners, listener);
    Insert(_levelStartedListeners, listener);
    Insert(_updateListeners, listener);
    Insert(_fixedUpdateListeners, listener);
    Insert(_lateUpdateListeners, listener);
}

void GameManager::RemoveListener(IGameListener& listener) {
    Erase(_gameStartedListeners, listener);
    Erase(_gamePauseListeners, listener);
    Erase(_gameResumeListeners, listener);
    Erase(_gameFinishListeners, listener);
    Erase(_levelStartedListeners, listener);
    Erase(_updateListeners, listener);
    Erase(_fixedUpdateListeners, listener);
    Erase(_lateUpdateListeners, listener);
}

void GameManager::StartGame() {
    RecordLifecycle("StartGame");
    // A listener that reads State() during this walk still gets the old value, such as OFF at the
    // first start.
    _gameStartedListeners.ForEach([](IGameStartedListener& l) { l.OnGameStarted(); });
    _state = GameState::PLAYING;
}

void GameManager::PauseGame() {
    RecordLifecycle("PauseGame");
    _gamePauseListeners.ForEach([](IGamePauseListener& l) { l.OnGamePause(); });
    _state = GameState::PAUSED;
}

void GameManager::ResumeGame() {
    RecordLifecycle("ResumeGame");
    _gameResumeListeners.ForEach([](IGameResumeListener& l) { l.OnGameResume(); });
    _state = GameState::PLAYING;
}

void GameManager::FinishGame() {
    RecordLifecycle("FinishGame");
    _gameFinishListeners.ForEach([](IGameFinishListener& l) { l.OnGameFinish(); });
    _state = GameState::FINISHED;
}

void GameManager::StartLevel() {
    RecordLifecycle("StartLevel");
    _levelStartedListeners.ForEach([](ILevelStartedListener& l) { l.OnLevelStarted(); });
}

std::size_t GameManager::ListenerCount() const {
    return _gameStartedListeners.Size() + _gamePauseListeners.Size() + _gameResumeListeners.Size() +
           _gameFinishListeners.Size() + _levelStartedListeners.Size() + _updateListeners.Size() +
           _fixedUpdateListeners.Size() + _lateUpdateListeners.Size();
}

// The walk copies into _updateWalk, so OnUpdate must not call Update again: both walks would share
// the one buffer.
void GameManager::Update() {
    _updateListeners.ForEach(_updateWalk, [](IUpdateListener& l) { l.OnUpdate(); });
}

void GameManager::FixedUpdate() {
    _fixedUpdateListeners.ForEach(_fixedUpdateWalk, [](IFixedUpdateListener& l) { l.OnFixedUpdate(); });
}

void GameManager::LateUpdate() {
    _lateUpdateListeners.ForEach(_lateUpdateWalk, [](ILateUpdateListener& l) { l.OnLateUpdate(); });
}

// Without a current world nothing is logged, but the caller's dispatch still goes ahead.
void GameManager::RecordLifecycle(std::string_view name) {
    // The call is recorded before its listeners run, so what they cause follows it in the log.
    if (tb::World* world = tb::World::TryCurrent()) world->GetEvents().Record("lifecycle", name);
}

}  // namespace Pomrel::Game
