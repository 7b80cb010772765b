/*
 * Scales a clip to its target peak, then encodes it as mono Vorbis through libsndfile. The signal
 * arrives by value, so the caller's samples keep their own level.
 */
#include "OggFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace gensounds {
namespace {

constexpr double kVorbisQuality = 0.35;  // 0..1: transparent enough for soft synth sounds, small files

void Normalise(Signal& signal, double peakDecibels) {
    float peak = 0;
    for (float sample : signal) peak = std::max(peak, std::fabs(sample));
    // A silent or empty clip has no peak to divide by and stays as it is.
    if (peak <= 0) return;
    // At -6 dB the target is 10^(-0.3), about 0.501, so a clip peaking at 0.25 is multiplied by
    // about 2.
    auto scale = static_cast<float>(std::pow(10.0, peakDecibels / 20.0) / peak);
    for (float& sample : signal) sample *= scale;
}

}  // namespace

void WriteOgg(const std::filesystem::path& file, Signal signal, double peakDecibels) {
    Normalise(signal, peakDecibels);
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sound) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    double quality = kVorbisQuality;
    sf_command(sound, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    auto frames = static_cast<sf_count_t>(signal.size());
    bool complete = sf_writef_float(sound, signal.data(), frames) == frames;
    // Closed before the check, so a short write releases the handle too before it throws.
    sf_close(sound);
    if (!complete) throw std::runtime_error("cannot write all of " + file.string());
}

}  // namespace gensounds
