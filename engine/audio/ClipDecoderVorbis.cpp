// The web build's ClipDecoder: stb_vorbis, as Debian's libstb builds it.
#include "engine/audio/ClipDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <memory>

namespace tb::audio {

// The header gives the length before anything is decoded, so that a clip past the limit is refused
// without its samples ever being made.
DecodedClip ClipDecoder::Decode(std::string_view bytes) {
    int error = 0;
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> vorbis(
        stb_vorbis_open_memory(data, static_cast<int>(bytes.size()), &error, nullptr), &stb_vorbis_close);
    if (!vorbis) throw std::runtime_error("it cannot be read as OGG Vorbis");
    stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    RequireClip(info.channels, stb_vorbis_stream_length_in_samples(vorbis.get()));
    vorbis.reset();
    int channels = 0, sampleRate = 0;
    short* samples = nullptr;
    int frames = stb_vorbis_decode_memory(data, static_cast<int>(bytes.size()), &channels, &sampleRate, &samples);
    std::unique_ptr<short, decltype(&std::free)> owned(samples, &std::free);
    if (frames < 0) throw std::runtime_error("it cannot be read as OGG Vorbis");
    RequireClip(channels, frames);
    DecodedClip decoded{{}, frames, sampleRate, channels};
    decoded.Samples.assign(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    return decoded;
}

}  // namespace tb::audio
