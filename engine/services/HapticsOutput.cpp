/*
 * Turns a preset into a short rumble, when there is a device, and records it in the event log.
 */
#include "engine/services/HapticsOutput.h"

#include "engine/core/EventLog.h"
#include "engine/services/HapticDevice.h"

namespace tb::services {
namespace {

struct Impact {
    float Strength;
    int Milliseconds;
};

// Short taps: a phone's light tick, a firmer knock, a heavy thud.
Impact ImpactOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Light:
            return {0.3f, 20};
        case HapticPreset::Medium:
            return {0.6f, 35};
        case HapticPreset::Heavy:
            return {1.0f, 55};
    }
    // Reached only by a value outside the enumerators.
    return {0.0f, 0};
}

}  // namespace

HapticsOutput::HapticsOutput(EventLog& events, bool useDevices)
    : _events(events), _device(useDevices ? HapticDevice::OpenFirst() : nullptr) {}

HapticsOutput::~HapticsOutput() = default;

void HapticsOutput::Play(HapticPreset preset) {
    // Disabled output skips the log entry as well as the rumble.
    if (!_outputEnabled) return;
    if (_device) {
        Impact impact = ImpactOf(preset);
        _device->Rumble(impact.Strength, impact.Milliseconds);
    }
    // Recorded with or without a device, so the log shows the haptics even when useDevices was
    // false or none was found.
    _events.Record("haptic", HapticPresetName(preset));
}

}  // namespace tb::services
