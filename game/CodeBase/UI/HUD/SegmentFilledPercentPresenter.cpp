/*
 * Turns fill measurements from the signal bus into a rounded percentage and a bar. Construct joins
 * the game manager's listeners; the start and finish callbacks then open and close the bus
 * subscriptions, and a level start puts both widgets back to 0%.
 */
#include "CodeBase/UI/HUD/SegmentFilledPercentPresenter.h"

#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/UI/HUD/FillPercent.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pomrel::UI::HUD {

void SegmentFilledPercentPresenter::Construct(Game::GameManager& gameManager, Game::SignalBus& signalBus) {
    _gameManager = gameManager;
    _signalBus = &signalBus;
    gameManager.AddListener(*this);
}

void SegmentFilledPercentPresenter::OnSegmentFillPercentChanged(float percent) {
    // Text and bar share this one rounded value, so they can't disagree: 37 sets the bar to 0.37.
    int rounded = FillPercent::Round(percent);
    Text->SetText(FillPercent::Text(rounded));
    FillImage->SetFillAmount(rounded / 100.0f);
}

void SegmentFilledPercentPresenter::OnGameStarted() {
    _signalBus->Register<Game::SegmentFillPercentChanged>(*this);
    _signalBus->Register<Game::SegmentPainted>(*this);
}

void SegmentFilledPercentPresenter::OnGameFinish() {
    _signalBus->Unregister<Game::SegmentFillPercentChanged>(*this);
    _signalBus->Unregister<Game::SegmentPainted>(*this);
}

void SegmentFilledPercentPresenter::OnLevelStarted() {
    OnSegmentFillPercentChanged(0);
    tb::Log::Info("VAR");
}

void SegmentFilledPercentPresenter::OnDestroy() {
    // The manager may already be gone when the scene is torn down, hence the weak reference.
    if (Game::GameManager* gameManager = _gameManager.Get()) gameManager->RemoveListener(*this);
}

}  // namespace Pomrel::UI::HUD
