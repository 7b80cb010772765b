#pragma once

#include <cstdint>

#include "CodeBase/Game/EventBusEvents/ImagePaintedPreCameraSig.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/task/Task.h"

namespace tb::ui {
class Image;
}
namespace Pomrel::Catalogs {
class LevelCatalog;
}
namespace Pomrel::Game {
class PaintingStore;
class SceneEntryPoint;
class SignalBus;
}  // namespace Pomrel::Game
namespace Pomrel::UI::HUD {
class HudManager;
}

namespace Pomrel::Gameplay::Camera {

class PictureSnapshot;

// The finished picture's moment: when the camera swings to the whole picture (the picture rule's camera
// delay after ImagePaintedPreCameraSig) the HUD goes, so the picture is seen alone, and the board is
// taken as the player painted it. The win card shows that picture, the gallery keeps a small copy of it
// for the level (PaintingStore). Until it is taken, and if it cannot be, the card shows the level's
// goal picture.
class PictureReveal : public tb::Component, public Game::ISigReceiver<Game::ImagePaintedPreCameraSig> {
public:
    // Authored.
    struct Settings {
        PictureSnapshot* Snapshot = nullptr;
        // The win card's picture.
        tb::ui::Image* WinPicture = nullptr;
    };

    explicit PictureReveal(const Settings& settings);

    void Construct(Game::SignalBus& signalBus, UI::HUD::HudManager& hudManager, Game::SceneEntryPoint& flow,
                   Game::PaintingStore& paintings, Catalogs::LevelCatalog& levels);

    void OnEvent(Game::ImagePaintedPreCameraSig& painted) override;
    const Game::UniqueId& Id() const override { return _id; }

    void OnEnable() override;
    void OnDisable() override;

private:
    tb::task::Task<> Reveal(int32_t level, tb::CancellationToken levelToken);
    void Keep(int32_t level);

    tb::WeakRef<PictureSnapshot> _snapshot;
    tb::WeakRef<tb::ui::Image> _winPicture;
    Game::SignalBus* _signalBus = nullptr;
    tb::WeakRef<UI::HUD::HudManager> _hudManager;
    tb::WeakRef<Game::SceneEntryPoint> _flow;
    Game::PaintingStore* _paintings = nullptr;
    const Catalogs::LevelCatalog* _levels = nullptr;
    Game::UniqueId _id;
};

}  // namespace Pomrel::Gameplay::Camera
