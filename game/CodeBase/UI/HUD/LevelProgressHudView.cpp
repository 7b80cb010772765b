/*
 * Writes the current level and its successor into two texts. Construct registers the view with the
 * game manager, each level start then takes the number from the saved progress, and OnDestroy
 * removes the view again.
 */
#include "CodeBase/UI/HUD/LevelProgressHudView.h"

#include <string>

#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "engine/ui/Text.h"

namespace Pomrel::UI::HUD {
namespace {

std::string LevelText(int32_t level) { return "Level <color=yellow>" + std::to_string(level); }

}  // namespace

void LevelProgressHudView::Construct(Game::GameManager& gameManager,
                                     Game::ISaveLoadService& saveLoadService) {
    _gameManager = gameManager;
    _saveLoadService = &saveLoadService;
    // Registered after the service is stored, since OnLevelStarted reads it without a check.
    gameManager.AddListener(*this);
}

void LevelProgressHudView::SetLevel(int32_t currentLevel, int32_t nextLevel) {
    _currentLevel.SetText(LevelText(currentLevel));
    _nextLevel.SetText(LevelText(nextLevel));
}

// The highest level the record holds is followed by itself, as the game plays it again.
void LevelProgressHudView::OnLevelStarted() {
    // Read afresh at each start rather than kept, so that progress made since the last level
    // shows.
    int32_t level = _saveLoadService->PlayerProgress().Level;
    // LevelAfter decides the second number; a plain level + 1 would announce a level past the last
    // one.
    SetLevel(level, Game::PlayerProgressModel::LevelAfter(level));
}

void LevelProgressHudView::OnDestroy() {
    // A destroyed view must not be called again, so it leaves the list if the manager still lives.
    if (Game::GameManager* gameManager = _gameManager.Get()) gameManager->RemoveListener(*this);
}

}  // namespace Pomrel::UI::HUD
