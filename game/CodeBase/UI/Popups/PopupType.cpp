/*
 * Gives each popup type its fixed log name, independent of the number stored in scenes.
 */
#include "CodeBase/UI/Popups/PopupType.h"

#include <stdexcept>
#include <string>

namespace Pomrel::UI::Popups {

const char* PopupTypeName(PopupType type) {
    switch (type) {
        case PopupType::Win: return "Win";
        case PopupType::Settings: return "Settings";
        case PopupType::Goal: return "Goal";
        case PopupType::Gallery: return "Gallery";
    }
    // Reached by a number cast to PopupType that matches no enumerator, such as 4; the message
    // carries that number.
    throw std::out_of_range("type is out of range: " + std::to_string(static_cast<int>(type)));
}

}  // namespace Pomrel::UI::Popups
