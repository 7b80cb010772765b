/*
 * Turns a whole sound file held in memory into interleaved 16-bit samples. Decode gives libsndfile
 * a cursor over the caller's bytes, and the header's channel and frame counts must pass
 * RequireClip before they size the sample buffer. All frames are then read in one call, and the
 * count actually read replaces the header's.
 */
#include "engine/audio/ClipDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace tb::audio {
namespace {

// libsndfile reads the bytes in memory through its virtual file calls.
struct MemoryFile {
    std::string_view Bytes;
    sf_count_t At = 0;

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return static_cast<sf_count_t>(Of(self).Bytes.size()); }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        MemoryFile& file = Of(self);
        sf_count_t base = whence == SEEK_CUR ? file.At : whence == SEEK_END ? Length(self) : 0;
        // Clamping keeps At within the bytes, so Read never computes a negative remainder. In a
        // 100-byte file, SEEK_END with -10 gives 90, and with +10 gives 100.
        file.At = std::clamp<sf_count_t>(base + offset, 0, Length(self));
        return file.At;
    }
    static sf_count_t Read(void* into, sf_count_t count, void* self) {
        MemoryFile& file = Of(self);
        sf_count_t taken = std::min(count, Length(self) - file.At);
        std::memcpy(into, file.Bytes.data() + file.At, static_cast<size_t>(taken));
        file.At += taken;
        return taken;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return Of(self).At; }
};

}  // namespace

DecodedClip ClipDecoder::Decode(std::string_view bytes) {
    SF_VIRTUAL_IO io{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write, &MemoryFile::Tell};
    MemoryFile file{bytes};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    // With no handle to ask, a null argument fetches the error of the failed open.
    if (!sound) throw std::runtime_error(sf_strerror(nullptr));
    // Lossy decoders can overshoot full scale a little; clip rather than wrap around.
    sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    try {
        RequireClip(info.channels, info.frames);
    } catch (...) {
        // The handle is a raw pointer, so it is closed by hand before the refusal travels on.
        sf_close(sound);
        throw;
    }
    DecodedClip decoded{{}, info.frames, info.samplerate, info.channels};
    decoded.Samples.resize(static_cast<size_t>(info.frames * info.channels));
    decoded.Frames = sf_readf_short(sound, decoded.Samples.data(), info.frames);
    sf_close(sound);
    if (decoded.Frames <= 0) throw std::runtime_error("no audio could be decoded");
    // Drops the unfilled tail when fewer frames arrive than the header promised: 900 of 1000
    // stereo frames leaves 1800 samples, not 2000.
    decoded.Samples.resize(static_cast<size_t>(decoded.Frames * decoded.Channels));
    return decoded;
}

}  // namespace tb::audio
