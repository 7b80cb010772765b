#include "CodeBase/UI/HUD/FillPercent.h"

#include <cmath>

namespace Pomrel::UI::HUD {

// Spelled out rather than left to the floating-point rounding mode, which a library may change.
int FillPercent::Round(float percent) {
    float whole = std::floor(percent);
    float fraction = percent - whole;
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(whole, 2.0f) != 0)) whole += 1;
    return static_cast<int>(whole);
}

}  // namespace Pomrel::UI::HUD
