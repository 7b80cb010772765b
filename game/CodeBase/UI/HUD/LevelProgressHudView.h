#pragma once

#include <cstdint>

#include "CodeBase/Game/ILevelStartedListener.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace tb::ui {
class Text;
}
namespace Pomrel::Game {
class GameManager;
class ISaveLoadService;
}  // namespace Pomrel::Game

namespace Pomrel::UI::HUD {

// The level being played and the one it leads to, read from the progress at every level start.
class LevelProgressHudView : public tb::Component, public Game::ILevelStartedListener {
public:
    // Authored.
    LevelProgressHudView(tb::ui::Text& currentLevel, tb::ui::Text& nextLevel)
        : _currentLevel(currentLevel), _nextLevel(nextLevel) {}

    void Construct(Game::GameManager& gameManager, Game::ISaveLoadService& saveLoadService);

    // "Level <color=yellow>N": the tag stays open, so the number and whatever follows it are yellow.
    void SetLevel(int32_t currentLevel, int32_t nextLevel);

    void OnLevelStarted() override;
    void OnDestroy() override;

private:
    tb::ui::Text& _currentLevel;
    tb::ui::Text& _nextLevel;
    tb::WeakRef<Game::GameManager> _gameManager;
    Game::ISaveLoadService* _saveLoadService = nullptr;
};

}  // namespace Pomrel::UI::HUD
