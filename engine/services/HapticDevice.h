#pragma once

#include <memory>

namespace tb::services {

// A vibration motor: a browser's vibration, else an SDL haptic device with rumble, else a game controller
// that can rumble.
class HapticDevice {
public:
    // The first usable device, or nothing when the platform has none (or no haptics support at all).
    static std::unique_ptr<HapticDevice> OpenFirst();

    HapticDevice(const HapticDevice&) = delete;
    HapticDevice& operator=(const HapticDevice&) = delete;
    ~HapticDevice();

    // `strength` from 0 to 1.
    void Rumble(float strength, int milliseconds);

private:
    struct Impl;
    explicit HapticDevice(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> _impl;
};

}  // namespace tb::services
