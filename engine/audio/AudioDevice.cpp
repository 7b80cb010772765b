/*
 * Opens an OpenAL device and makes its context current, which the audio calls of the other classes
 * depend on. If no device opens, it takes a loopback device, which mixes only when asked; Advance
 * then has to be called regularly so that sounds progress and finish. With a real or null driver
 * OpenAL keeps its own time and Advance does nothing.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace tb::audio {
namespace {

using Clock = std::chrono::steady_clock;

// The loopback context is created with this rate and stereo, and Advance sizes its buffer by them,
// so the three must agree.
constexpr ALCint kSilentRate = 44100;
constexpr int kSilentChannels = 2;
constexpr double kLongestMix = 0.25;  // after a stall the silent mix catches up this much, no more

// OpenAL Soft chooses its driver at its first call in the process; the null driver can only be asked
// for before that.
bool gOpenAlTouched = false;

ALCdevice* OpenDefault(AudioOutput output) {
    // The last argument lets the setting replace a value already in the environment.
    if (output == AudioOutput::Null && !gOpenAlTouched) setenv("ALSOFT_DRIVERS", "null", 1);
    gOpenAlTouched = true;
    return alcOpenDevice(nullptr);
}

}  // namespace

struct AudioDevice::Impl {
    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
    bool Silent = false;
    // Without a device nothing paces the mixer; this renders the elapsed time into a scratch buffer.
    LPALCRENDERSAMPLESSOFT RenderSilently = nullptr;
    Clock::time_point LastMix = Clock::now();
    // The fraction of a frame that the last Advance could not render.
    double PendingFrames = 0;
    std::vector<int16_t> Scratch;

    void OpenSilentFallback();
    void CreateContext(const ALCint* attributes);
};

// Loopback is an extension, so its functions are looked up at run time. RenderSilently is set on
// this path alone, and that is how Advance knows it has work to do.
void AudioDevice::Impl::OpenSilentFallback() {
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopback || !(Device = openLoopback(nullptr)))
        throw std::runtime_error("no audio device can be opened, and OpenAL offers no silent output");
    RenderSilently =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(Device, "alcRenderSamplesSOFT"));
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 kSilentRate,
                                 0};
    CreateContext(attributes);
    Silent = true;
    Log::Warning("No audio device can be opened; the game goes on without sound output.");
}

// Takes charge of Device on failure: it closes it before throwing, because the destructor of an
// AudioDevice whose constructor threw does not run.
void AudioDevice::Impl::CreateContext(const ALCint* attributes) {
    Context = alcCreateContext(Device, attributes);
    if (!Context || alcMakeContextCurrent(Context) != ALC_TRUE) {
        if (Context) alcDestroyContext(Context);
        alcCloseDevice(Device);
        throw std::runtime_error("cannot create an OpenAL context on the audio device");
    }
}

AudioDevice::AudioDevice(AudioOutput output) : _impl(std::make_unique<Impl>()) {
    _impl->Device = OpenDefault(output);
    if (_impl->Device) {
        _impl->CreateContext(nullptr);
        // The null driver opens like a real device, so its silence has to be noted here.
        _impl->Silent = output == AudioOutput::Null;
    } else {
        _impl->OpenSilentFallback();
    }
}

AudioDevice::~AudioDevice() {
    // The order matters: a context should not be current when it is destroyed, and a device cannot
    // be closed while it still has one.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_impl->Context);
    alcCloseDevice(_impl->Device);
}

bool AudioDevice::IsSilent() const { return _impl->Silent; }

void AudioDevice::Advance() {
    if (!_impl->RenderSilently) return;
    Clock::time_point now = Clock::now();
    // Caps the catch-up at 0.25 s, or 11025 frames, which also bounds the scratch buffer.
    double seconds = std::min(std::chrono::duration<double>(now - _impl->LastMix).count(), kLongestMix);
    _impl->LastMix = now;
    _impl->PendingFrames += seconds * kSilentRate;
    // Whole frames are rendered and the rest is carried over, so short calls lose no time: 16 ms
    // is 705.6 frames, so 705 are mixed and 0.6 waits; the next 16 ms makes 706.2, and 706 are
    // mixed.
    auto frames = static_cast<ALCsizei>(_impl->PendingFrames);
    _impl->PendingFrames -= frames;
    _impl->Scratch.resize(static_cast<size_t>(frames) * kSilentChannels);
    if (frames > 0) _impl->RenderSilently(_impl->Device, _impl->Scratch.data(), frames);
}

}  // namespace tb::audio
