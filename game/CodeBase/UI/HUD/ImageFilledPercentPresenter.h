#pragma once

#include "CodeBase/Game/EventBusEvents/ImageFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/ImagePainted.h"
#include "CodeBase/Game/IGameFinishListener.h"
#include "CodeBase/Game/IGameStartedListener.h"
#include "CodeBase/Game/ILevelStartedListener.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"

namespace tb::ui {
class Image;
class Text;
}  // namespace tb::ui
namespace Pomrel::Game {
class GameManager;
class SignalBus;
}  // namespace Pomrel::Game

namespace Pomrel::UI::HUD {

// The whole picture's fill: a percentage and a bar that eases to each new measurement. It listens to
// the measurements only between the start and the finish of a game, and reads 0% at each level start.
// A finished picture reads 100%, whatever its last measurement was (the paint button can finish the
// last segment before it is measured full).
class ImageFilledPercentPresenter : public tb::Component,
                                    public Game::IGameStartedListener,
                                    public Game::IGameFinishListener,
                                    public Game::ILevelStartedListener,
                                    public Game::ISigReceiver<Game::ImageFillPercentChanged>,
                                    public Game::ISigReceiver<Game::ImagePainted> {
public:
    static constexpr float FillSeconds = 0.5f;

    // Authored: `fillImage` is a filled image.
    ImageFilledPercentPresenter(tb::ui::Text& text, tb::ui::Image& fillImage)
        : _text(text), _fillImage(fillImage) {}

    void Construct(Game::GameManager& gameManager, Game::SignalBus& signalBus);

    void OnGameStarted() override;
    void OnGameFinish() override;
    void OnLevelStarted() override;
    void OnEvent(Game::ImageFillPercentChanged& changed) override;
    void OnEvent(Game::ImagePainted&) override;
    const Game::UniqueId& Id() const override { return _id; }

    void OnDestroy() override;

private:
    void Show(int percent);

    tb::ui::Text& _text;
    tb::ui::Image& _fillImage;
    // A newer measurement's tween takes over the value from a running one.
    tb::tween::Tween _fillTween;
    tb::WeakRef<Game::GameManager> _gameManager;
    Game::SignalBus* _signalBus = nullptr;
    Game::UniqueId _id;
};

}  // namespace Pomrel::UI::HUD
