#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tb {
class ContentRoot;
}

namespace tb::audio {

// A sound decoded into memory (WAV, OGG Vorbis, FLAC; mono or stereo), ready for any number of sources.
// Clips are owned by the AudioSystem and live as long as it does.
class AudioClip {
public:
    // Reads the file through `root`. Throws std::runtime_error naming the file when it cannot be read
    // (a ContentError) or decoded.
    static std::unique_ptr<AudioClip> Load(const ContentRoot& root, const std::filesystem::path& file);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& Name() const { return _name; }
    // Length in seconds.
    float Length() const { return static_cast<float>(_frames) / static_cast<float>(_sampleRate); }
    long long Frames() const { return _frames; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }

    // The OpenAL buffer.
    unsigned int Buffer() const { return _buffer; }

private:
    AudioClip(std::string name, unsigned int buffer, long long frames, int sampleRate, int channels);

    std::string _name;
    unsigned int _buffer;
    long long _frames;
    int _sampleRate;
    int _channels;
};

}  // namespace tb::audio
