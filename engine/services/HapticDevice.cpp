/*
 * Finds one thing that can vibrate and keeps it open for the object's lifetime. OpenFirst tries
 * the browser, then SDL haptics, then game controllers, and stores the winner in Impl. Rumble
 * tests the same members in the same order, so it relies on at least one being set, which
 * OpenFirst ensures by returning null otherwise.
 */
#include "engine/services/HapticDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/platform/Vibrator.h"

namespace tb::services {

struct HapticDevice::Impl {
    bool Vibrator = false;  // the browser's
    SDL_Haptic* Haptic = nullptr;
    SDL_GameController* Controller = nullptr;
    uint32_t Subsystem = 0;

    // Handles close before their subsystems quit. Subsystem holds only the flags whose init
    // succeeded, so SDL's per-subsystem counts stay balanced.
    ~Impl() {
        if (Haptic) SDL_HapticClose(Haptic);
        if (Controller) SDL_GameControllerClose(Controller);
        SDL_QuitSubSystem(Subsystem);
    }
};

namespace {

SDL_Haptic* OpenRumbleHaptic() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        // SDL_HapticRumblePlay needs a successful rumble init first, so a device failing either
        // test is closed and the next one tried.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) return haptic;
        SDL_HapticClose(haptic);
    }
    return nullptr;
}

SDL_GameController* OpenRumbleController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) return controller;
        SDL_GameControllerClose(controller);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<HapticDevice> HapticDevice::OpenFirst() {
    auto impl = std::make_unique<Impl>();
    if (platform::Vibrator::Available()) {
        impl->Vibrator = true;
        return std::unique_ptr<HapticDevice>(new HapticDevice(std::move(impl)));
    }
    // Each subsystem is taken only where the platform offers it; without one there is simply no device.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        impl->Subsystem |= SDL_INIT_HAPTIC;
        impl->Haptic = OpenRumbleHaptic();
    }
    if (!impl->Haptic && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        impl->Subsystem |= SDL_INIT_GAMECONTROLLER;
        impl->Controller = OpenRumbleController();
    }
    // Dropping impl here also quits the subsystems started above.
    if (!impl->Haptic && !impl->Controller) return nullptr;
    return std::unique_ptr<HapticDevice>(new HapticDevice(std::move(impl)));
}

HapticDevice::HapticDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined where Impl is complete, as unique_ptr needs to delete it.
HapticDevice::~HapticDevice() = default;

void HapticDevice::Rumble(float strength, int milliseconds) {
    // A phone's vibrator has no strength: a weaker tap is a shorter one, long enough to be felt.
    if (_impl->Vibrator) {
        // Strength 0 keeps half the time: 100 ms at strength 0.5 scales by 0.75 to 75 ms.
        float scale = 0.5f + 0.5f * std::clamp(strength, 0.0f, 1.0f);
        platform::Vibrator::Vibrate(static_cast<int>(static_cast<float>(milliseconds) * scale + 0.5f));
        return;
    }
    auto duration = static_cast<uint32_t>(milliseconds);
    if (_impl->Haptic) {
        SDL_HapticRumblePlay(_impl->Haptic, strength, duration);
        return;
    }
    // Scales to SDL's 16-bit range, dropping the fraction: 0.5 gives 32767.
    auto level = static_cast<uint16_t>(strength * 0xFFFF);
    SDL_GameControllerRumble(_impl->Controller, level, level, duration);
}

}  // namespace tb::services
