#pragma once

#include <string>

namespace tb::audio {

// A node of a mixer's bus tree. Its volume, in decibels, applies to everything routed to it and to its
// child groups. Groups belong to their AudioMixer, which changes their volumes.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, const AudioMixerGroup* parent)
        : _name(std::move(name)), _parent(parent) {}

    const std::string& Name() const { return _name; }
    const AudioMixerGroup* Parent() const { return _parent; }

    float Volume() const { return _volume; }

    // Linear gain of this group's volume and those of all its parents.
    float ChainGain() const;

private:
    friend class AudioMixer;  // volumes change through the mixer, which tells the sources
    void SetVolume(float decibels) { _volume = decibels; }

    std::string _name;
    const AudioMixerGroup* _parent;
    float _volume = 0.0f;
};

}  // namespace tb::audio
