#pragma once

namespace tb::audio {

// Where the mix goes: the platform's default device, or OpenAL's null output (headless runs), which
// mixes in real time and plays nothing.
enum class AudioOutput { Device, Null };

}  // namespace tb::audio
