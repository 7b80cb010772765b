#pragma once

#include <string>

namespace Pomrel::UI::HUD {

// A fill percentage (0..100) as the player sees it: a whole number, halves going to the even
// neighbour, followed by "%".
class FillPercent {
public:
    static int Round(float percent);
    static std::string Text(int percent) { return std::to_string(percent) + "%"; }
};

}  // namespace Pomrel::UI::HUD
