/*
 * Makes sound files for the audio tests by computing samples in memory and encoding them with
 * libsndfile.
 */
#pragma once

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace tb::test {

// Writes a soft sine tone of `seconds` to `file` in the given libsndfile format.
inline void WriteTone(const std::filesystem::path& file, int format, int channels, int sampleRate,
                      double seconds) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sound) throw std::runtime_error(sf_strerror(nullptr));
    // Cut to whole frames: 1.25 s at 22050 Hz gives 27562.
    auto frames = static_cast<sf_count_t>(seconds * sampleRate);
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        // Samples are interleaved, and every channel gets the same value.
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] = 0.3f * static_cast<float>(std::sin(i * 0.06));
    }
    // The count is in frames, not samples, so it is not multiplied by the channels.
    sf_writef_float(sound, samples.data(), frames);
    sf_close(sound);
}

}  // namespace tb::test
