#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace tb::audio {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

// A component that plays one clip at a time, looping or not, plus any number of one-shots on top. It is
// heard at its volume times the gains of its output group and that group's parents. Sources are not
// placed in space: every source is heard as if at the listener. Disabling the component or its object
// pauses its clip (and ends its one-shots); enabling it again resumes the clip where it was.
class AudioSource : public Component {
public:
    // Needs an AudioSystem in the current world.
    AudioSource();
    ~AudioSource() override;

    const AudioClip* Clip() const { return _clip; }
    // Stops what the source plays; the next Play starts the new clip.
    void SetClip(const AudioClip* clip);

    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    // Playback speed, 1 as recorded; below 0 counts as 0 (there is no backwards playback).
    void SetPitch(float pitch);
    const AudioMixerGroup* OutputGroup() const { return _outputGroup; }
    // A group of a mixer made by the AudioSystem, or null for straight to the output.
    void SetOutputGroup(const AudioMixerGroup* group);

    // Starts the clip from the beginning, or from the time set while the source was not playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // Playback position in seconds within the clip.
    float Time() const;
    // Clamped to the clip; applies at once while playing, else at the next Play.
    void SetTime(float seconds);

    // Plays `clip` once over whatever the source plays, at the source's volume times `volumeScale`.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    int OneShotsPlaying() const;

    // The gain OpenAL mixes the source at: volume times the output group chain.
    float EffectiveGain() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        unsigned int Source;
        float VolumeScale;
    };

    float ChainGain() const;
    void ApplyGain();
    void StopOneShots();
    void ReclaimFinishedOneShots();

    AudioSystem& _system;
    unsigned int _source = 0;
    const AudioClip* _clip = nullptr;
    const AudioMixerGroup* _outputGroup = nullptr;
    std::vector<OneShot> _oneShots;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _pendingTime = 0.0f;
    bool _loop = false;
    bool _pausedByDisable = false;
};

}  // namespace tb::audio
