/*
 * Reads a sound file through the content root, decodes it in memory and copies the samples into an
 * OpenAL buffer, which the clip owns until its destructor deletes it. Loading and destroying a
 * clip both need the OpenAL context to be current.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <stdexcept>

#include "engine/audio/ClipDecoder.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"

namespace tb::audio {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& problem) {
    throw std::runtime_error("cannot load the sound clip " + file.string() + ": " + problem);
}

// The decoder sees only bytes, so its error is thrown again with the file's name. Reading happens
// before this try block, so a read error keeps its own type.
DecodedClip Decode(const std::filesystem::path& file, const std::string& bytes) {
    try {
        return ClipDecoder::Decode(bytes);
    } catch (const std::runtime_error& e) {
        Fail(file, e.what());
    }
}

unsigned int Upload(const DecodedClip& decoded, const std::filesystem::path& file) {
    ALuint buffer = 0;
    // Clears an error left by an earlier OpenAL call, which the check below would otherwise blame
    // on this clip.
    alGetError();
    alGenBuffers(1, &buffer);
    ALenum format = decoded.Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, decoded.Samples.data(),
                 static_cast<ALsizei>(decoded.Samples.size() * sizeof(int16_t)), decoded.SampleRate);
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        // No clip owns the buffer yet, so it must be deleted before Fail throws.
        alDeleteBuffers(1, &buffer);
        Fail(file, "OpenAL refused the samples (error " + std::to_string(error) + ")");
    }
    return buffer;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Load(const ContentRoot& root, const std::filesystem::path& file) {
    DecodedClip decoded = Decode(file, root.Read(file, ContentLimits::Sound));
    unsigned int buffer = Upload(decoded, file);
    // The constructor is private, which std::make_unique could not reach.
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
