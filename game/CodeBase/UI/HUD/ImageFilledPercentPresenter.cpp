/*
 * Turns fill measurements from the signal bus into a percentage text and a bar tween. Construct
 * joins the game manager's listeners, whose start and finish calls open and close the bus
 * subscriptions. Both bus events end in Show.
 */
#include "CodeBase/UI/HUD/ImageFilledPercentPresenter.h"

#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/UI/HUD/FillPercent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pomrel::UI::HUD {

void ImageFilledPercentPresenter::Construct(Game::GameManager& gameManager, Game::SignalBus& signalBus) {
    _gameManager = gameManager;
    _signalBus = &signalBus;
    gameManager.AddListener(*this);
}

void ImageFilledPercentPresenter::OnGameStarted() {
    _signalBus->Register<Game::ImageFillPercentChanged>(*this);
    _signalBus->Register<Game::ImagePainted>(*this);
}

void ImageFilledPercentPresenter::OnGameFinish() {
    _signalBus->Unregister<Game::ImageFillPercentChanged>(*this);
    _signalBus->Unregister<Game::ImagePainted>(*this);
}

void ImageFilledPercentPresenter::OnLevelStarted() {
    _text.SetText(FillPercent::Text(0));
    _fillImage.SetFillAmount(0);
}

void ImageFilledPercentPresenter::OnEvent(Game::ImageFillPercentChanged& changed) {
    // Text and bar share the rounded value: 42.5 reads 42% and the bar heads for 0.42, not 0.425.
    Show(FillPercent::Round(changed.FillPercent));
}

void ImageFilledPercentPresenter::OnEvent(Game::ImagePainted&) { Show(100); }

void ImageFilledPercentPresenter::Show(int percent) {
    _text.SetText(FillPercent::Text(percent));
    // The float divisor matters: integer division would give 0 for every percentage below 100.
    _fillTween = tb::tween::Tweens::To(_fillImage, &tb::ui::Image::FillAmount, &tb::ui::Image::SetFillAmount,
                                       percent / 100.0f, FillSeconds);
}

void ImageFilledPercentPresenter::OnDestroy() {
    // The manager may be destroyed first, so it is looked up weakly before leaving its listeners.
    if (Game::GameManager* gameManager = _gameManager.Get()) gameManager->RemoveListener(*this);
}

}  // namespace Pomrel::UI::HUD
