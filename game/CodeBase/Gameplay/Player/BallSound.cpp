/*
 * Drives a single audio source from the ball's state each frame. Two flags remember which clip was
 * started last, so a clip restarts only on a change, while pitch and volume follow the speed in
 * each frame that paints or rolls. Construct has to run before OnStart, which already needs the
 * painting clip.
 */
#include "CodeBase/Gameplay/Player/BallSound.h"

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Infrastructure/Utils/Remap.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace Pomrel::Gameplay::Player {

using Infrastructure::Remap;

namespace {
// The squared speed at which pitch and volume reach their maximum: about 2.14 units per second.
constexpr float kFullScaleSpeed = 4.6f;
}  // namespace

BallSound::BallSound(const Settings& settings)
    : _audioSource(settings.AudioSource),
      _minPitchRoll(settings.MinPitchRoll),
      _maxPitchRoll(settings.MaxPitchRoll),
      _minPitchPaint(settings.MinPitchPaint),
      _maxPitchPaint(settings.MaxPitchPaint),
      _maxVolumeRoll(settings.MaxVolumeRoll),
      _maxVolumePaint(settings.MaxVolumePaint) {}

void BallSound::Construct(Player& player, Catalogs::SoundCatalog& soundCatalog) {
    _player = &player;
    _ballPaint = &player.BallPaint();
    _ballMovement = &player.BallMovement();
    _paintSound = soundCatalog.GameplaySoundCatalog.BallPaint;
    _rollSound = soundCatalog.GameplaySoundCatalog.BallRoll;
}

void BallSound::OnStart() { _audioSource->SetClip(_paintSound); }

void BallSound::OnUpdate() {
    float s = _ballMovement->Speed();
    // Tested before rolling, so the painting clip wins when the ball paints and moves on the
    // ground at once.
    if (_ballPaint->IsPainting) {
        PlayPaintSound();
        ChangePaintSoundPitch(s, _minPitchPaint, _maxPitchPaint);
        ChangeSoundVolume(s, _maxVolumePaint);
    } else if (_ballMovement->IsMovingGrounded()) {
        PlayRollSound();
        ChangePaintSoundPitch(s, _minPitchRoll, _maxPitchRoll);
        ChangeSoundVolume(s, _maxVolumeRoll);
    }
}

void BallSound::PlayPaintSound() {
    // OnUpdate calls this in each painting frame; without the guard the clip would jump to a new
    // random point every time.
    if (_isPlayingPaintSound) return;
    _isPlayingPaintSound = true;
    // Clearing the other flag lets the rolling clip start again after painting ends.
    _isPlayingRollSound = false;
    PlayAudioFromRandomTime(*_paintSound);
}

void BallSound::PlayRollSound() {
    if (_isPlayingRollSound) return;
    _isPlayingRollSound = true;
    _isPlayingPaintSound = false;
    PlayAudioFromRandomTime(*_rollSound);
}

void BallSound::PlayAudioFromRandomTime(const tb::audio::AudioClip& audioClip) {
    // The clip goes in before the time, which is a position within it: for a clip of 3 seconds the
    // start falls between 0 and 3.
    _audioSource->SetClip(&audioClip);
    _audioSource->SetTime(_player->GetScene().GetWorld().GetRandom().Range(0.0f, audioClip.Length()));
    _audioSource->Play();
}

void BallSound::ChangePaintSoundPitch(float speed, float minPitch, float maxPitch) {
    _audioSource->SetPitch(Remap::DoRemap(0, kFullScaleSpeed, minPitch, maxPitch, speed));
}

void BallSound::ChangeSoundVolume(float speed, float maxVol) {
    // Volume starts from zero rather than from an authored minimum as pitch does, so a ball that
    // barely moves is barely heard.
    _audioSource->SetVolume(Remap::DoRemap(0, kFullScaleSpeed, 0, maxVol, speed));
}

}  // namespace Pomrel::Gameplay::Player
