#pragma once

#include <filesystem>

#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "Scene/HudBuilder.h"

class VirtualJoystick;
namespace tb {
class GameObject;
class World;
}  // namespace tb
namespace tb::audio {
class AudioMixer;
}
namespace tb::render {
class Camera;
}
namespace Pomrel::Gameplay::Player {
class Player;
}
namespace Pomrel::UI::Popups {
class PopupManager;
}

namespace Pomrel::Scene {

class BoardFlow;
class BoardGameScope;
class BoardSceneScope;
class BoardSegments;

// The first playable scene: a perspective camera looking down at a board of three paintable
// segments, the ball dropped over the first one, the music, the HUD with its settings and gallery
// popups, the exit window, and the floating joystick with the tutorial. It is assembled with the
// game's own classes and container scopes, as the full game will be; its flow, segment set and the
// HUD's part of the rules are scene-local stand-ins until the game's level flow and rules exist.
class PaintBoardScene {
public:
    struct Options {
        std::filesystem::path ContentFolder;
        // Adds the built-in player that steers the ball.
        bool Autoplay = false;
    };

    // Builds the scene into a world whose engine subsystems exist, builds its scopes and wakes it;
    // the round starts before its first frame. Throws naming the content file that is missing or broken.
    static PaintBoardScene Build(tb::World& world, const Options& options);

    BoardFlow& Flow() const { return *_flow; }
    BoardSegments& Segments() const { return *_segments; }
    Gameplay::Player::Player& Ball() const { return *_ball; }

private:
    struct Catalogues {
        Pomrel::Catalogs::SoundCatalog Sounds;
        Pomrel::Catalogs::LevelCatalog Levels;
    };

    PaintBoardScene() = default;
    // With a joystick, the built-in player drags it.
    BoardSceneScope& BuildScene(tb::GameObject& root, tb::audio::AudioMixer& mixer, VirtualJoystick* autoplayJoystick,
                                const HudBuilder::Built& hud, UI::Popups::PopupManager& popups);
    static BoardGameScope& AddGameScope(tb::GameObject& game, tb::audio::AudioMixer& mixer, Catalogues catalogs,
                                        const std::filesystem::path& content);
    static tb::render::Camera& AddCamera(tb::GameObject& root);
    static void Light(tb::World& world);

    BoardFlow* _flow = nullptr;
    BoardSegments* _segments = nullptr;
    Gameplay::Player::Player* _ball = nullptr;
};

}  // namespace Pomrel::Scene
