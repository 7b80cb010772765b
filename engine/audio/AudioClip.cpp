#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tb::audio {
namespace {

struct Decoded {
    std::vector<int16_t> Samples;
    long long Frames = 0;
    int SampleRate = 0;
    int Channels = 0;
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& problem) {
    throw std::runtime_error("cannot load the sound clip " + file.string() + ": " + problem);
}

Decoded Decode(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) Fail(file, sf_strerror(nullptr));
    // Lossy decoders can overshoot full scale a little; clip rather than wrap around.
    sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    Decoded decoded{{}, info.frames, info.samplerate, info.channels};
    if (info.channels < 1 || info.channels > 2 || info.frames <= 0) {
        sf_close(sound);
        Fail(file, "it has " + std::to_string(info.channels) + " channels and " +
                       std::to_string(info.frames) + " frames; clips are mono or stereo and not empty");
    }
    decoded.Samples.resize(static_cast<size_t>(info.frames * info.channels));
    decoded.Frames = sf_readf_short(sound, decoded.Samples.data(), info.frames);
    sf_close(sound);
    if (decoded.Frames <= 0) Fail(file, "no audio could be decoded");
    decoded.Samples.resize(static_cast<size_t>(decoded.Frames * decoded.Channels));
    return decoded;
}

unsigned int Upload(const Decoded& decoded, const std::filesystem::path& file) {
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    ALenum format = decoded.Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, decoded.Samples.data(),
                 static_cast<ALsizei>(decoded.Samples.size() * sizeof(int16_t)), decoded.SampleRate);
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Fail(file, "OpenAL refused the samples (error " + std::to_string(error) + ")");
    }
    return buffer;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    Decoded decoded = Decode(file);
    unsigned int buffer = Upload(decoded, file);
    return std::unique_ptr<AudioClip>(
        new AudioClip(file.stem().string(), buffer, decoded.Frames, decoded.SampleRate, decoded.Channels));
}

AudioClip::AudioClip(std::string name, unsigned int buffer, long long frames, int sampleRate, int channels)
    : _name(std::move(name)),
      _buffer(buffer),
      _frames(frames),
      _sampleRate(sampleRate),
      _channels(channels) {}

AudioClip::~AudioClip() {
    ALuint buffer = _buffer;
    alDeleteBuffers(1, &buffer);
}

}  // namespace tb::audio
