/*
 * Swaps the win card's picture in two steps, driven by one signal. The event puts the goal picture
 * on the card at once and starts a task; after the camera delay the task hides the HUD, takes the
 * board's picture, shows it on the card and stores a halved copy. Construct has to run before the
 * component is enabled, because registering goes through the bus pointer it sets.
 */
#include "CodeBase/Gameplay/Camera/PictureReveal.h"

#include <exception>
#include <memory>
#include <string>

#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Game/SaveLoad/PaintingStore.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Camera/PictureSnapshot.h"
#include "CodeBase/Gameplay/Rules/ImagePaintedRule.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "engine/core/Log.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/PngFile.h"
#include "engine/task/StartTask.h"
#include "engine/task/Wait.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Pomrel::Gameplay::Camera {

PictureReveal::PictureReveal(const Settings& settings)
    : _snapshot(settings.Snapshot), _winPicture(settings.WinPicture) {}

void PictureReveal::Construct(Game::SignalBus& signalBus, UI::HUD::HudManager& hudManager, Game::SceneEntryPoint& flow,
                              Game::PaintingStore& paintings, Catalogs::LevelCatalog& levels) {
    _signalBus = &signalBus;
    _hudManager = hudManager;
    _flow = flow;
    _paintings = &paintings;
    _levels = &levels;
}

void PictureReveal::OnEnable() { _signalBus->Register<Game::ImagePaintedPreCameraSig>(*this); }

void PictureReveal::OnDisable() { _signalBus->Unregister<Game::ImagePaintedPreCameraSig>(*this); }

void PictureReveal::OnEvent(Game::ImagePaintedPreCameraSig&) {
    Game::SceneEntryPoint* flow = _flow.Get();
    if (!flow) return;
    // Read now and carried through the wait, so the picture is saved under the level that was
    // painted even if the flow's current level changes meanwhile.
    int32_t level = flow->CurrentLevel();
    if (tb::ui::Image* picture = _winPicture.Get()) picture->SetSprite(_levels->GetInfoByLevel(level).GoalIco);
    tb::task::StartTask(*this, Reveal(level, flow->LevelToken())).Forget();
}

// Stopped with its level: a picture left before the camera reached it (a reload) is not the one on the
// board by then, and is not kept.
tb::task::Task<> PictureReveal::Reveal(int32_t level, tb::CancellationToken levelToken) {
    co_await tb::task::Delay(Rules::ImagePaintedRule::CameraDelay, levelToken);
    if (UI::HUD::HudManager* hud = _hudManager.Get()) hud->HideHud();
    Keep(level);
}

// The picture is a keepsake: when it cannot be taken the level still ends as it should.
void PictureReveal::Keep(int32_t level) {
    // Without a snapshot component nothing is saved and the card keeps the goal picture, with no
    // warning.
    PictureSnapshot* snapshot = _snapshot.Get();
    if (!snapshot) return;
    // Covers the missing camera that Take throws for, as well as the texture and the save. The
    // card is set before the save, so a failed save still leaves the new picture on it.
    try {
        tb::render::PngImage picture = snapshot->Take();
        if (tb::ui::Image* card = _winPicture.Get())
            card->SetSprite(tb::ui::Sprite(std::shared_ptr<const tb::render::Texture>(tb::render::MakeTexture(picture))));
        _paintings->Save(level, PictureSnapshot::Halve(picture));
    } catch (const std::exception& e) {
        tb::Log::Warning("The finished picture of level " + std::to_string(level) + " cannot be taken: " + e.what());
    }
}

}  // namespace Pomrel::Gameplay::Camera
