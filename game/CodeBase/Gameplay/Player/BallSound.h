#pragma once

#include "CodeBase/Game/IStartListener.h"
#include "CodeBase/Game/IUpdateListener.h"

namespace tb::audio {
class AudioClip;
class AudioSource;
}  // namespace tb::audio
namespace Pomrel::Catalogs {
class SoundCatalog;
}

namespace Pomrel::Gameplay::Player {

class BallMovement;
class BallPaint;
class Player;

// One continuous sound for the ball: the painting clip while it paints, the rolling clip while it
// rolls on the ground without painting, pitch and volume rising with its speed. Each change of clip
// restarts the new one at a random point. A member of the Player: it runs only while the Player is
// switched on.
class BallSound : public Game::IStartListener, public Game::IUpdateListener {
public:
    // Authored on the Player.
    struct Settings {
        // Loops, placed on the ball; plays both clips.
        tb::audio::AudioSource* AudioSource = nullptr;
        float MinPitchRoll = 0;
        float MaxPitchRoll = 0;
        float MinPitchPaint = 0;
        float MaxPitchPaint = 0;
        float MaxVolumeRoll = 0;
        float MaxVolumePaint = 0;
    };

    explicit BallSound(const Settings& settings);

    void Construct(Player& player, Catalogs::SoundCatalog& soundCatalog);

    void OnStart() override;
    void OnUpdate() override;

    void PlayPaintSound();
    void PlayRollSound();
    void PlayAudioFromRandomTime(const tb::audio::AudioClip& audioClip);
    // Both map the ball's squared speed over 0..4.6.
    void ChangePaintSoundPitch(float speed, float minPitch, float maxPitch);
    void ChangeSoundVolume(float speed, float maxVol);

private:
    tb::audio::AudioSource* _audioSource;
    float _minPitchRoll;
    float _maxPitchRoll;
    float _minPitchPaint;
    float _maxPitchPaint;
    float _maxVolumeRoll;
    float _maxVolumePaint;

    Player* _player = nullptr;
    BallPaint* _ballPaint = nullptr;
    BallMovement* _ballMovement = nullptr;
    const tb::audio::AudioClip* _paintSound = nullptr;
    const tb::audio::AudioClip* _rollSound = nullptr;
    bool _isPlayingPaintSound = false;
    bool _isPlayingRollSound = false;
};

}  // namespace Pomrel::Gameplay::Player
