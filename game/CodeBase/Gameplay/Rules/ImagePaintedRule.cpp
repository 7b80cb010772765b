/*
 * Turns the ImagePainted event into the close of a level. Construct stores the collaborators and
 * joins the game manager's listeners, whose start and finish calls open and close the subscription
 * on the signal bus. The event handler does the work that must not wait, then hands the rest to a
 * task that pauses twice before it reports, notifies and finishes the game. Scene objects are held
 * weakly and looked up at each use, while the services are plain pointers that Construct must have
 * set first.
 */
#include "CodeBase/Gameplay/Rules/ImagePaintedRule.h"

#include <utility>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Game/EventBusEvents/ImagePaintedPreCameraSig.h"
#include "CodeBase/Game/EventBusEvents/ImagePaintedSignal.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Services/IAnalyticsService.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"
#include "engine/task/StartTask.h"
#include "engine/task/Wait.h"

namespace Pomrel::Gameplay::Rules {

ImagePaintedRule::ImagePaintedRule(tb::Component& owner) : _owner(owner) { ImagePainted.Subscribe([] {}); }

ImagePaintedRule::~ImagePaintedRule() {
    // If Construct never ran, the weak reference is empty and there is no registration to undo.
    if (Game::GameManager* gameManager = _gameManager.Get()) gameManager->RemoveListener(*this);
}

void ImagePaintedRule::Construct(Game::SceneEntryPoint& sceneEntryPoint, Camera::StateDrivenCamera& stateDrivenCamera,
                                 Player::Player& player, Game::GameManager& gameManager,
                                 Game::ISaveLoadService& saveLoadService,
                                 Services::IAnalyticsService& analyticsService, Game::SignalBus& signalBus) {
    _sceneEntryPoint = sceneEntryPoint;
    _stateDrivenCamera = stateDrivenCamera;
    _player = player;
    _gameManager = gameManager;
    _saveLoadService = &saveLoadService;
    _analyticsService = &analyticsService;
    _signalBus = &signalBus;
    // Comes last, so that a start call from the manager finds _signalBus already set.
    gameManager.AddListener(*this);
}

void ImagePaintedRule::OnGameStarted() { _signalBus->Register<Game::ImagePainted>(*this); }

void ImagePaintedRule::OnGameFinish() { _signalBus->Unregister<Game::ImagePainted>(*this); }

// Progress is advanced and saved before the delayed part begins, so leaving the level during the
// closing sequence does not lose the completed level.
void ImagePaintedRule::OnEvent(Game::ImagePainted&) {
    Game::PlayerProgressModel& progress = _saveLoadService->PlayerProgress();
    progress.Level = Game::PlayerProgressModel::LevelAfter(progress.Level);
    Player::Player* player = _player.Get();
    if (player) player->ViewController().Disable();
    _saveLoadService->SaveProgress();
    if (player) player->BallMovement().DisableMovement();
    FillLastSegment();
    // Tied to the Rules component, which it uses, and stopped with the level: a level left meanwhile
    // (a reload) has finished its game itself, and its win must not come over the next one.
    Game::SceneEntryPoint* flow = _sceneEntryPoint.Get();
    // Taken now and passed along, because the flow may have moved on to another level by the time
    // a wait ends.
    tb::CancellationToken level = flow ? flow->LevelToken() : tb::CancellationToken();
    tb::task::StartTask(_owner, OnImagePaintedAsync(std::move(level))).Forget();
}

// The current segment is still the last one here, since completing the picture does not advance
// the index; earlier segments were flooded by SetNextPaintable.
void ImagePaintedRule::FillLastSegment() const {
    Game::SceneEntryPoint* flow = _sceneEntryPoint.Get();
    if (::PaintableManager* manager = flow ? flow->PaintableManager.Get() : nullptr)
        manager->CurrentPaintable().Fill();
}

// Either wait ends the sequence if the level is cancelled, so the report and the finish come only
// after both, about 0.4 + 1.3 = 1.7 s in.
tb::task::Task<> ImagePaintedRule::OnImagePaintedAsync(tb::CancellationToken level) {
    _signalBus->Raise<Game::ImagePaintedPreCameraSig>();
    co_await tb::task::Delay(CameraDelay, level);
    if (Camera::StateDrivenCamera* camera = _stateDrivenCamera.Get()) camera->ShowFullPicture();
    co_await tb::task::Delay(WinDelay, level);
    _analyticsService->LevelCompleted();
    _signalBus->Raise<Game::ImagePaintedSignal>();
    ImagePainted.Invoke();
    if (Game::GameManager* gameManager = _gameManager.Get()) gameManager->FinishGame();
}

}  // namespace Pomrel::Gameplay::Rules
