/*
 * Turns button-like controls into one direction: AddPart files each control under a side, and
 * ReadValue polls those lists afresh.
 */
#include "engine/input/Vector2Composite.h"

#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "engine/input/PressPoint.h"
#include "engine/core/Excerpt.h"

namespace tb::input {
namespace {

// Indexed by Part, so the order must match that enum.
constexpr std::string_view kPartNames[] = {"up", "down", "left", "right"};

}  // namespace

void Vector2Composite::AddPart(std::string_view partName, const InputControl* control) {
    for (int part = 0; part < PartCount; ++part) {
        if (kPartNames[part] != partName) continue;
        if (control) _parts[part].push_back(control);
        return;
    }
    throw std::invalid_argument("a 2DVector composite has no part \"" + Excerpt(partName) + "\"");
}

float Vector2Composite::ReadPart(Part part) const {
    for (const InputControl* control : _parts[part]) {
        // One pressed control is enough; several on one part don't add up.
        if (glm::length(control->ReadValue()) >= kPressPoint) return 1.0f;
    }
    return 0.0f;
}

glm::vec2 Vector2Composite::ReadValue() const {
    glm::vec2 value{ReadPart(Right) - ReadPart(Left), ReadPart(Up) - ReadPart(Down)};
    // Normalising a zero vector would divide by zero; up with right gives (1, 1), returned as
    // about (0.71, 0.71).
    return value == glm::vec2(0.0f) ? value : glm::normalize(value);
}

}  // namespace tb::input
