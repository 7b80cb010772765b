#pragma once

#include <memory>

#include "engine/audio/AudioOutput.h"

namespace tb::audio {

// The OpenAL device and context that every clip and source of the run lives in. When the default device
// cannot be opened (no sound card), it warns once and mixes into nothing instead, so the same code
// runs on every machine.
class AudioDevice {
public:
    explicit AudioDevice(AudioOutput output);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    // True when nothing is heard: the null driver, or the fallback without a device.
    bool IsSilent() const;

    // Mixes the wall-clock time since the last call when there is no device to pace the mixing.
    void Advance();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tb::audio
