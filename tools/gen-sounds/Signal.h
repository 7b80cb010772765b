#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace gensounds {

// Every clip is mono at this rate: plenty for soft game sounds, small as Vorbis.
constexpr int kSampleRate = 32000;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;

inline size_t Frames(double seconds) { return static_cast<size_t>(seconds * kSampleRate + 0.5); }

inline double SecondsAt(size_t frame) { return static_cast<double>(frame) / kSampleRate; }

inline double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

}  // namespace gensounds
