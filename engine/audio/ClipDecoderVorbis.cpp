// The web build's ClipDecoder: stb_vorbis, as Debian's libstb builds it.
#include "engine/audio/ClipDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <memory>

namespace tb::audio {

// Lets stb_vorbis decode the file into a buffer of its own, then copies that into the clip's
// vector.
DecodedClip ClipDecoder::Decode(const std::filesystem::path& file) {
    int channels = 0, sampleRate = 0;
    short* samples = nullptr;
    int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &sampleRate, &samples);
    // The buffer comes from malloc; owning it here frees it on return and also when a check below
    // throws.
    std::unique_ptr<short, decltype(&std::free)> owned(samples, &std::free);
    if (frames < 0) throw std::runtime_error("it cannot be read as OGG Vorbis");
    RequireClip(channels, frames);
    DecodedClip decoded{{}, frames, sampleRate, channels};
    decoded.Samples.assign(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    return decoded;
}

}  // namespace tb::audio
