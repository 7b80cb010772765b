#pragma once

#include "CodeBase/Game/Installer.h"
#include "CodeBase/Game/MemberList.h"
#include "CodeBase/Gameplay/Player/BallMovement.h"
#include "CodeBase/Gameplay/Player/BallPaint.h"
#include "CodeBase/Gameplay/Player/BallSound.h"
#include "CodeBase/Gameplay/Player/BallViewController.h"
#include "CodeBase/Gameplay/Tools/IMonoSwitchable.h"

namespace tb::feedback {
class FeedbackPlayer;
}
namespace tb::physics {
class Rigidbody;
}
namespace tb::render {
class MeshRenderer;
}

namespace Pomrel::Gameplay::Player {

// The ball's installer and its on/off switch. It owns the four members that carry the ball's
// behaviour, made with it from its settings; its installer base injects them and keeps painting,
// movement and sound registered with GameManager while the Player is enabled.
//
// A scene builder sets Body, Feedbacks and Renderer (the engine parts on the ball's object) before
// the object is registered, and registers the Player with the scene scope as a component.
class Player : public Game::Installer, public IMonoSwitchable {
public:
    // The members' authored settings.
    struct Settings {
        ::Pomrel::Gameplay::Player::BallPaint::Settings BallPaint;
        ::Pomrel::Gameplay::Player::BallMovement::Settings BallMovement;
        ::Pomrel::Gameplay::Player::BallViewController::Settings ViewController;
        ::Pomrel::Gameplay::Player::BallSound::Settings BallSound;
    };

    explicit Player(const Settings& settings);

    tb::physics::Rigidbody* Body = nullptr;
    tb::feedback::FeedbackPlayer* Feedbacks = nullptr;
    tb::render::MeshRenderer* Renderer = nullptr;

    ::Pomrel::Gameplay::Player::BallPaint& BallPaint() { return _ballPaint; }
    ::Pomrel::Gameplay::Player::BallMovement& BallMovement() { return _ballMovement; }
    ::Pomrel::Gameplay::Player::BallViewController& ViewController() { return _viewController; }
    ::Pomrel::Gameplay::Player::BallSound& BallSound() { return _ballSound; }

    bool Enabled() const override { return Component::Enabled(); }
    void SetEnabled(bool enabled) override { Component::SetEnabled(enabled); }

protected:
    void DeclareMembers(Game::MemberList& members) override;

private:
    ::Pomrel::Gameplay::Player::BallPaint _ballPaint;
    ::Pomrel::Gameplay::Player::BallMovement _ballMovement;
    ::Pomrel::Gameplay::Player::BallViewController _viewController;
    ::Pomrel::Gameplay::Player::BallSound _ballSound;
};

}  // namespace Pomrel::Gameplay::Player
