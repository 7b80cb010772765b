#pragma once

namespace Pomrel::Scene {

// The screen's canvases from the bottom up: the joystick's touch area under the HUD's buttons, the
// windows over both. Fixed orders, so that a HUD shown again after a window opened stays beneath it.
struct CanvasOrder {
    static constexpr int Joystick = 0;
    static constexpr int Hud = 1;
    static constexpr int Popups = 2;
};

}  // namespace Pomrel::Scene
