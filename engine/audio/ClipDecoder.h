#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tb::audio {

// A sound file's samples: 16-bit, channels interleaved.
struct DecodedClip {
    std::vector<int16_t> Samples;
    long long Frames = 0;
    int SampleRate = 0;
    int Channels = 0;
};

// Reads a sound file whole: with libsndfile (WAV, OGG Vorbis, FLAC), or in the web build, which has no
// libsndfile, with stb_vorbis (OGG Vorbis, the format of the game's clips).
class ClipDecoder {
public:
    // Throws std::runtime_error with the reason when the file cannot be read or decoded, or is no clip.
    static DecodedClip Decode(const std::filesystem::path& file);

    // A clip is mono or stereo and not empty.
    static void RequireClip(int channels, long long frames) {
        if (channels >= 1 && channels <= 2 && frames > 0) return;
        throw std::runtime_error("it has " + std::to_string(channels) + " channels and " + std::to_string(frames) +
                                 " frames; clips are mono or stereo and not empty");
    }
};

}  // namespace tb::audio
