#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Services/InputService.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/HapticsOutput.h"
#include "engine/task/TaskScheduler.h"
#include "tests/engine/render/GpuFixture.h"

namespace Pomrel::Gameplay::Player::test {

inline constexpr float kStep = 0.02f;
inline constexpr int kPaintableLayer = 8;
inline constexpr int kNonPaintableLayer = 9;
inline constexpr int kGroundLayer = 10;

// The ball as the game scene has it: a rigid sphere with its renderer (on a real headless GPU), its
// feedback player, its sound source on OpenAL's null output and its Player, injected by a scene
// scope that offers the game's services, among them a level flow that never wakes (tests hand it a
// picture). One frame is one physics step of 0.02 s.
class BallFixture : public tb::render::test::GpuFixture {
protected:
    BallFixture();

    // Movement: 3 units per second at full stick, extra gravity as strong as the engine's, moving
    // above 0.1 units per second, ground on all three level layers. Painting on "Paintable" with
    // 0.1 of reach; sizes 0.5 to 2; sound ranges roll 0.8..1.2 at up to 0.6, paint 0.9..1.5 at up to 1.
    static Player::Settings DefaultSettings();

    // Builds the ball at `position`, lets `extend` add to it, then injects and registers it.
    Player& MakeBall(Player::Settings settings, glm::vec3 position, bool enabled = true,
                     const std::function<void(tb::GameObject&)>& extend = {});
    // Adds the ball's body and collider to its object; without one, a plain sphere of radius 0.5.
    using BodyMaker = std::function<tb::physics::Rigidbody&(tb::GameObject&)>;
    // The ball as MakeBall builds it, pending: neither injected nor registered.
    Player& PendingBall(Player::Settings settings, glm::vec3 position, bool enabled = true,
                        const BodyMaker& addBody = {});
    // Injects the ball through a scope of the game's services and registers it.
    Player& Register(Player& player);
    // The game's services as the scene scope offers them, `input` as the input service.
    void RegisterServices(tb::di::ContainerBuilder& builder, Services::InputService& input);

    // A 20 x 1 x 20 box on `layer` whose top is at `top`.
    tb::GameObject& Ground(float top, int layer, glm::vec3 centre = glm::vec3(0));
    // A flat segment of `size` x `size` units, facing up at `centre`, on `layer`, its texture space
    // covering it exactly; initialised and ready for paint.
    Paintable& Segment(const std::string& name, glm::vec3 centre, int layer, float size = 8);

    void Stick(glm::vec2 value) { input.WriteValue("<Joystick>/stick", value); }
    void Frames(int count) { runner.Run(count); }
    tb::physics::Rigidbody& Body(Player& player) { return *player.Body; }

    tb::task::TaskScheduler& tasks;
    tb::input::InputSystem& input;
    tb::physics::PhysicsWorld& physics;
    tb::services::HapticsOutput& haptics;
    tb::audio::AudioSystem& audio;
    tb::app::HeadlessRunner runner;
    Game::GameManager& gameManager;
    Game::SceneEntryPoint& flow;
    Services::InputService inputService;
    Game::SignalBus signalBus;
    Game::HapticPlayer hapticPlayer;
    Catalogs::SoundCatalog soundCatalog;
    std::shared_ptr<tb::render::Material> ballMaterial;
    std::shared_ptr<tb::render::Material> segmentMaterial;
    std::shared_ptr<tb::di::Container> scope;
};

}  // namespace Pomrel::Gameplay::Player::test
