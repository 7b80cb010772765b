#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Subsystem.h"

namespace tb {
class ContentRoot;
}

namespace tb::audio {

class AudioClip;
class AudioDevice;
class AudioMixer;
class AudioSource;

// The sound of a run: the OpenAL device and context, the clips and the mixers. It outlives every
// AudioSource (the world destroys its scene before its subsystems). One exists at a time, since an
// OpenAL context is current for the whole process.
class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Device);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    bool IsSilent() const;

    // A mixer owned here; sources routed to its groups follow its parameter changes at once.
    AudioMixer& CreateMixer();
    // Read through `root`, decoded once per file and kept while the system lives. Throws
    // std::runtime_error naming the file.
    const AudioClip& LoadClip(const ContentRoot& root, const std::filesystem::path& file);

    void OnUpdate() override;

private:
    friend class AudioSource;
    void Register(AudioSource& source) { _sources.push_back(&source); }
    void Unregister(AudioSource& source);
    void RefreshGains();

    // Declared first, destroyed last: clips and mixers go before the context.
    std::unique_ptr<AudioDevice> _device;
    std::map<std::filesystem::path, std::unique_ptr<AudioClip>> _clips;
    std::vector<std::unique_ptr<AudioMixer>> _mixers;
    std::vector<AudioSource*> _sources;
};

}  // namespace tb::audio
