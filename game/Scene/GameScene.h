#pragma once

#include <filesystem>

class VirtualJoystick;
namespace tb {
class ContentRoot;
class GameObject;
class World;
}  // namespace tb
namespace tb::audio {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
}  // namespace tb::audio
namespace tb::ui {
class Image;
}
namespace Pomrel::Catalogs {
class LevelCatalog;
class SoundCatalog;
}  // namespace Pomrel::Catalogs
namespace Pomrel::DI {
class GameLifetimeScope;
class SceneLifetimeScope;
}  // namespace Pomrel::DI
namespace Pomrel::Game {
class SceneEntryPoint;
}
namespace Pomrel::Gameplay::Player {
class Player;
}
namespace Pomrel::UI::HUD {
class HudManager;
}
namespace Pomrel::UI::Popups {
class PopupManager;
}

namespace Pomrel::Scene {

class UiKit;

// The game scene, built in one place: the game-wide and scene scopes, the ball, the cameras and their
// rig, the board with its bounds, the HUD, the popups, the floating joystick with the tutorial, the
// audio channels and the level flow, which loads the stored level before the first frame and goes from
// level to level.
class GameScene {
public:
    struct Options {
        std::filesystem::path ContentFolder;
        // The level catalogue, relative to the content folder.
        std::filesystem::path LevelCatalog = "levels/catalog.json";
        // Adds the built-in player that presses go and continue and steers the ball.
        bool Autoplay = false;
    };

    // Builds the scene into a world whose engine subsystems exist, builds its scopes and wakes it. The
    // level catalogue and the sounds are read first: missing or broken content throws (a ContentError
    // names the file and the problem) before anything is built or stored.
    static GameScene Build(tb::World& world, const Options& options);

    Game::SceneEntryPoint& Flow() const { return *_flow; }
    Gameplay::Player::Player& Ball() const { return *_ball; }

private:
    struct BallSounds {
        const tb::audio::AudioMixerGroup* Sfx = nullptr;
        const tb::audio::AudioClip* Poof = nullptr;
    };

    GameScene() = default;
    // With a joystick, the built-in player drags it.
    DI::SceneLifetimeScope& BuildScene(tb::GameObject& root, BallSounds sounds,
                                       UI::Popups::PopupManager& popups, UI::HUD::HudManager& hud,
                                       VirtualJoystick* autoplayJoystick);
    static DI::GameLifetimeScope& AddGameScope(tb::GameObject& game, tb::audio::AudioMixer& mixer,
                                               Catalogs::SoundCatalog sounds, Catalogs::LevelCatalog levels,
                                               const tb::ContentRoot& content);
    UI::Popups::PopupManager& BuildPopups(tb::GameObject& popups, const UiKit& kit, UI::HUD::HudManager& hud);
    static void Light(tb::World& world);

    Game::SceneEntryPoint* _flow = nullptr;
    Gameplay::Player::Player* _ball = nullptr;
    tb::ui::Image* _winPicture = nullptr;
};

}  // namespace Pomrel::Scene
