#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentLimits.h"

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
    // The bytes of a sound file, decoded. Throws std::runtime_error with the reason when they cannot be
    // decoded or are no clip.
    static DecodedClip Decode(std::string_view bytes);

    // A clip is mono or stereo, not empty and not longer than ContentLimits::SoundFrames: checked on the
    // file's header, before anything is decoded.
    static void RequireClip(int channels, long long frames) {
        if (channels < 1 || channels > 2 || frames <= 0)
            throw std::runtime_error("it has " + std::to_string(channels) + " channels and " + std::to_string(frames) +
                                     " frames; clips are mono or stereo and not empty");
        if (frames > ContentLimits::SoundFrames)
            throw std::runtime_error("it has " + std::to_string(frames) + " frames, more than " +
                                     std::to_string(ContentLimits::SoundFrames) + ", the limit for a sound clip");
    }
};

}  // namespace tb::audio
