/*
 * Plays a clip on one lasting OpenAL source, and overlapping one-shots on extra sources created
 * for each shot. Volume, pitch and output group are kept here and pushed to OpenAL when they
 * change, to the main source and the one-shots alike. OpenAL holds the playing state and position,
 * apart from a start time set while stopped and a note that disabling paused the clip.
 * Construction needs a current World with an AudioSystem.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace tb::audio {
namespace {

ALuint CreateAlSource() {
    // Drops any older error, so that the check below speaks for alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        throw std::runtime_error("cannot create an OpenAL source: too many sounds at once");
    // Heard as if at the listener, at any distance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // No rolloff means distance does not lower the gain.
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

void DeleteAlSource(ALuint source) {
    alSourceStop(source);
    alDeleteSources(1, &source);
}

ALint StateOf(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

AudioSource::AudioSource()
    : _system(World::Current().GetSubsystem<AudioSystem>()), _source(CreateAlSource()) {
    // Comes after the source is created, so a constructor that throws leaves nothing registered.
    _system.Register(*this);
}

AudioSource::~AudioSource() {
    _system.Unregister(*this);
    StopOneShots();
    DeleteAlSource(_source);
}

void AudioSource::SetClip(const AudioClip* clip) {
    // OpenAL does not let a playing or paused source change its buffer. Stop also ends the
    // one-shots and forgets a pending start time.
    Stop();
    _clip = clip;
    alSourcei(_source, AL_BUFFER, clip ? static_cast<ALint>(clip->Buffer()) : 0);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    // A negative pitch is kept in _pitch but reaches OpenAL as 0.
    float speed = std::max(pitch, 0.0f);
    alSourcef(_source, AL_PITCH, speed);
    for (const OneShot& shot : _oneShots) alSourcef(shot.Source, AL_PITCH, speed);
}

void AudioSource::SetOutputGroup(const AudioMixerGroup* group) {
    _outputGroup = group;
    ApplyGain();
}

void AudioSource::Play() {
    if (!_clip) return;
    // Rewound rather than stopped: a stopped source has played its buffer through, and Emscripten's
    // OpenAL then fails to seek in it.
    alSourceRewind(_source);
    // Starts at the time SetTime left for a stopped source, otherwise at 0; once used it is
    // cleared, so the next Play begins at the start.
    alSourcef(_source, AL_SEC_OFFSET, _pendingTime);
    alSourcePlay(_source);
    _pendingTime = 0.0f;
    _pausedByDisable = false;
}

void AudioSource::Stop() {
    alSourceStop(_source);
    _pendingTime = 0.0f;
    // Without this, a clip stopped while its object is disabled would start again in OnEnable.
    _pausedByDisable = false;
    StopOneShots();
}

bool AudioSource::IsPlaying() const { return StateOf(_source) == AL_PLAYING; }

float AudioSource::Time() const {
    ALint state = StateOf(_source);
    // A source that is neither playing nor paused has no useful offset, so the answer is where the
    // next Play will begin.
    if (state != AL_PLAYING && state != AL_PAUSED) return _pendingTime;
    float seconds = 0.0f;
    alGetSourcef(_source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::SetTime(float seconds) {
    if (!_clip) return;
    // The clip's end is no position to play from: its last frame is.
    float last = static_cast<float>(_clip->Frames() - 1) / static_cast<float>(_clip->SampleRate());
    float clamped = std::clamp(seconds, 0.0f, last);
    ALint state = StateOf(_source);
    if (state == AL_PLAYING || state == AL_PAUSED) {
        alSourcef(_source, AL_SEC_OFFSET, clamped);
    } else {
        // Kept for Play, which rewinds the source and so would lose an offset set on it now.
        _pendingTime = clamped;
    }
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    // Finished shots are reclaimed here, before a new source is asked for, so that they do not use
    // up OpenAL's limited supply.
    ReclaimFinishedOneShots();
    OneShot shot{CreateAlSource(), std::max(volumeScale, 0.0f)};
    alSourcei(shot.Source, AL_BUFFER, static_cast<ALint>(clip.Buffer()));
    alSourcef(shot.Source, AL_PITCH, std::max(_pitch, 0.0f));
    // A volume of 0.5, a scale of 0.5 and a chain gain of 0.1 give 0.025. The scale stays in the
    // OneShot so that ApplyGain can repeat this later.
    alSourcef(shot.Source, AL_GAIN, _volume * shot.VolumeScale * ChainGain());
    alSourcePlay(shot.Source);
    _oneShots.push_back(shot);
}

int AudioSource::OneShotsPlaying() const {
    return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(),
                                          [](const OneShot& s) { return StateOf(s.Source) == AL_PLAYING; }));
}

float AudioSource::EffectiveGain() const {
    float gain = 0.0f;
    alGetSourcef(_source, AL_GAIN, &gain);
    return gain;
}

// An object switched off and on again, even within one frame, carries on with its clip.
void AudioSource::OnEnable() {
    if (_pausedByDisable) alSourcePlay(_source);
    _pausedByDisable = false;
}

void AudioSource::OnDisable() {
    // One-shots end for good when the object is disabled; the main clip alone is paused and
    // resumed.
    StopOneShots();
    if (!IsPlaying()) return;
    alSourcePause(_source);
    // Set just for a clip that was playing, so OnEnable does not start one that was already
    // silent.
    _pausedByDisable = true;
}

float AudioSource::ChainGain() const { return _outputGroup ? _outputGroup->ChainGain() : 1.0f; }

// The group's gain is read when this runs, so a change in the mixer is heard once ApplyGain runs
// again.
void AudioSource::ApplyGain() {
    float chain = ChainGain();
    alSourcef(_source, AL_GAIN, _volume * chain);
    for (const OneShot& shot : _oneShots) alSourcef(shot.Source, AL_GAIN, _volume * shot.VolumeScale * chain);
}

void AudioSource::StopOneShots() {
    for (const OneShot& shot : _oneShots) DeleteAlSource(shot.Source);
    _oneShots.clear();
}

void AudioSource::ReclaimFinishedOneShots() {
    std::erase_if(_oneShots, [](const OneShot& shot) {
        // Returning false keeps a shot in the list; the others lose their OpenAL source before
        // their entry is erased.
        if (StateOf(shot.Source) == AL_PLAYING) return false;
        DeleteAlSource(shot.Source);
        return true;
    });
}

}  // namespace tb::audio
