/*
 * Owns the OpenAL device, the clips and the mixers, and holds plain pointers to the sources, which
 * must be gone before it is. A parameter change in one of its mixers runs RefreshGains, which
 * reapplies the gain of each listed source.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace tb::audio {
namespace {
int gLivingSystems = 0;
}

AudioSystem::AudioSystem(AudioOutput output) {
    assert(gLivingSystems == 0 && "one AudioSystem at a time: OpenAL has one current context per process");
    _device = std::make_unique<AudioDevice>(output);
    // Counted after the device is made: if that throws, no destructor runs to take the count back.
    ++gLivingSystems;
}

AudioSystem::~AudioSystem() {
    assert(_sources.empty() && "audio sources outlived their AudioSystem");
    _mixers.clear();
    // Clips delete their OpenAL buffers, so they go before the device.
    _clips.clear();
    _device.reset();
    --gLivingSystems;
}

bool AudioSystem::IsSilent() const { return _device->IsSilent(); }

AudioMixer& AudioSystem::CreateMixer() {
    _mixers.push_back(std::make_unique<AudioMixer>([this] { RefreshGains(); }));
    return *_mixers.back();
}

const AudioClip& AudioSystem::LoadClip(const ContentRoot& root, const std::filesystem::path& file) {
    // Different spellings of one path, such as sounds/../hit.wav and hit.wav, share one clip.
    std::filesystem::path key = std::filesystem::weakly_canonical(file);
    auto it = _clips.find(key);
    // A load that throws leaves no entry, so a later call tries again.
    if (it == _clips.end()) it = _clips.emplace(key, AudioClip::Load(root, file)).first;
    return *it->second;
}

void AudioSystem::OnUpdate() { _device->Advance(); }

void AudioSystem::Unregister(AudioSource& source) { std::erase(_sources, &source); }

void AudioSystem::RefreshGains() {
    for (AudioSource* source : _sources) source->ApplyGain();
}

}  // namespace tb::audio
