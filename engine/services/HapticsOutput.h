#pragma once

#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/services/HapticPreset.h"

namespace tb {
class EventLog;
}

namespace tb::services {

class HapticDevice;

// The haptics library: impact presets and a global output switch (on at first). While output is on,
// each preset vibrates the device, where there is one, and is recorded in the event log as kind
// "haptic", named "Light", "Medium" or "Heavy".
class HapticsOutput : public Subsystem {
public:
    // With `useDevices` the first vibration motor or rumbling controller is opened; headless runs
    // leave devices alone.
    HapticsOutput(EventLog& events, bool useDevices);
    ~HapticsOutput() override;

    bool OutputEnabled() const { return _outputEnabled; }
    void SetOutputEnabled(bool enabled) { _outputEnabled = enabled; }

    void Play(HapticPreset preset);

private:
    EventLog& _events;
    std::unique_ptr<HapticDevice> _device;
    bool _outputEnabled = true;
};

}  // namespace tb::services
