/*
 * Builds the ball's behaviours from their settings and lists them, with the engine parts they use,
 * for injection.
 */
#include "CodeBase/Gameplay/Player/Player.h"

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Services/InputService.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace Pomrel::Gameplay::Player {

// The paint, view and sound members hold only their settings after this; their links to the Player
// and to each other stay null until their Construct methods run.
Player::Player(const Settings& settings)
    : _ballPaint(settings.BallPaint),
      _ballMovement(settings.BallMovement),
      _viewController(settings.ViewController),
      _ballSound(settings.BallSound) {}

void Player::DeclareMembers(Game::MemberList& members) {
    members.Owner(*this);
    members.Add(Body);
    members.Add(Feedbacks);
    members.Add(Renderer);
    members.Add(Game::MonoEventListener{}, _ballPaint);
    members.Add(Game::MonoEventListener{}, _ballMovement);
    members.Add(Game::MonoEventListener{}, _viewController);
    members.Add(Game::MonoEventListener{}, _ballSound);
}

}  // namespace Pomrel::Gameplay::Player
