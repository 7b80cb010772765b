#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace tb {
class ContentRoot;
}

namespace tb::audio {

// A tree of groups whose volumes are reached through exposed parameters, named floats in decibels.
// 0 dB leaves a group unattenuated; -80 dB and below is silence.
class AudioMixer {
public:
    static constexpr float SilenceDecibels = -80.0f;

    // `changed` runs after every parameter change, so that sources can follow.
    explicit AudioMixer(std::function<void()> changed = {}) : _changed(std::move(changed)) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Groups from a JSON description: {"groups": [{"name": "Master", "parameter": "Master"},
    // {"name": "Music", "parent": "Master", "parameter": "Music"}, ...]}; parents come before their
    // children and "parameter" is optional. The file is read through `root`. Throws std::runtime_error
    // naming the file on bad data (a ContentError when it cannot be read).
    void AddGroups(const ContentRoot& root, const std::filesystem::path& description);

    // `parent` must be a group of this mixer, or null for a root.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);
    AudioMixerGroup* FindGroup(std::string_view name) const;

    // Both throw std::invalid_argument naming the parameter when the mixer exposes no such parameter.
    void SetFloat(std::string_view parameter, float decibels);
    float GetFloat(std::string_view parameter) const;

    static float DecibelsToGain(float decibels);

private:
    AudioMixerGroup& Exposed(std::string_view parameter) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, AudioMixerGroup*, std::less<>> _parameters;
    std::function<void()> _changed;
};

}  // namespace tb::audio
