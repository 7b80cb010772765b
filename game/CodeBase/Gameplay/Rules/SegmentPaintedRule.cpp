/*
 * Decides what follows a SegmentPainted event and passes the decision back to the picture's
 * PaintableManager. The manager raises the event without choosing the next step itself; this rule
 * calls either SetImagePainted or SetNextPaintable on it. The scene entry point is asked for the
 * manager at each event, so the rule follows whichever picture is loaded.
 */
#include "CodeBase/Gameplay/Rules/SegmentPaintedRule.h"

#include <stdexcept>

#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/HUD/PaintFeedbackText.h"
#include "engine/core/Log.h"

namespace Pomrel::Gameplay::Rules {

SegmentPaintedRule::~SegmentPaintedRule() {
    if (Game::GameManager* gameManager = _gameManager.Get()) gameManager->RemoveListener(*this);
}

void SegmentPaintedRule::Construct(Game::SceneEntryPoint& sceneEntryPoint, Game::GameManager& gameManager,
                                   Player::Player& player, UI::HUD::HudManager& hudManager,
                                   Game::SignalBus& signalBus) {
    _sceneEntryPoint = sceneEntryPoint;
    _gameManager = gameManager;
    _player = player;
    _hudManager = hudManager;
    _signalBus = &signalBus;
    // Looked up once, here. If the text is gone later, PlayPaintFeedback does nothing.
    _paintFeedback = hudManager.GetElement<UI::HUD::PaintFeedbackText>(UI::HUD::HudElement::PaintFeedbackText);
    gameManager.AddListener(*this);
}

void SegmentPaintedRule::OnGameStarted() {
    tb::Log::Info("OnGameStarted");
    _signalBus->Register<Game::SegmentPainted>(*this);
}

void SegmentPaintedRule::OnGameFinish() { _signalBus->Unregister<Game::SegmentPainted>(*this); }

void SegmentPaintedRule::OnEvent(Game::SegmentPainted& painted) {
    Game::SceneEntryPoint* flow = _sceneEntryPoint.Get();
    ::PaintableManager* manager = flow ? flow->PaintableManager.Get() : nullptr;
    if (!manager) throw std::logic_error("a segment was painted while no picture is loaded");
    // IDs count from 0, so in a picture of five segments ID 4 is the last: 5 == 4 + 1. This branch
    // must return, since SetNextPaintable would step past the end and throw.
    if (manager->PaintablesCount() == painted.SegmentID + 1) {
        manager->SetImagePainted();
        return;
    }
    PlayPaintFeedback();
    manager->SetNextPaintable();
    if (Player::Player* player = _player.Get()) player->BallMovement().DisableMovement();
}

// A routine of the text's own: it stops if the HUD is hidden meanwhile.
void SegmentPaintedRule::PlayPaintFeedback() const {
    if (UI::HUD::PaintFeedbackText* text = _paintFeedback.Get()) text->PlayFullRandom();
}

}  // namespace Pomrel::Gameplay::Rules
