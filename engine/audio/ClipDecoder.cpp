/*
 * Decodes a whole sound file through libsndfile into interleaved 16-bit samples, turning failures
 * into std::runtime_error.
 */
#include "engine/audio/ClipDecoder.h"

#include <sndfile.h>

namespace tb::audio {

DecodedClip ClipDecoder::Decode(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    // A failed open leaves no handle to ask, so sf_strerror takes null to get its error.
    if (!sound) throw std::runtime_error(sf_strerror(nullptr));
    // Lossy decoders can overshoot full scale a little; clip rather than wrap around.
    sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    try {
        RequireClip(info.channels, info.frames);
    } catch (...) {
        sf_close(sound);
        throw;
    }
    DecodedClip decoded{{}, info.frames, info.samplerate, info.channels};
    decoded.Samples.resize(static_cast<size_t>(info.frames * info.channels));
    decoded.Frames = sf_readf_short(sound, decoded.Samples.data(), info.frames);
    sf_close(sound);
    if (decoded.Frames <= 0) throw std::runtime_error("no audio could be decoded");
    // Fewer frames may arrive than announced: for 1000 stereo frames announced and 900 read, 2000
    // samples shrink to 1800.
    decoded.Samples.resize(static_cast<size_t>(decoded.Frames * decoded.Channels));
    return decoded;
}

}  // namespace tb::audio
