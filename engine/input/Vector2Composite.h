#pragma once

#include <string_view>
#include <vector>

#include "engine/input/InputControl.h"

namespace tb::input {

// The 2DVector composite in its default mode: each of up, down, left and right counts as pressed or
// not, opposite parts cancel, and a diagonal is normalised to unit length.
class Vector2Composite : public InputControl {
public:
    // The kind a composite binding names in its path.
    static constexpr std::string_view Kind = "2DVector";

    // Throws std::invalid_argument for a part name other than up, down, left and right. A null control
    // (a part bound to nothing) is accepted and never pressed.
    void AddPart(std::string_view partName, const InputControl* control);
    glm::vec2 ReadValue() const override;

private:
    enum Part { Up, Down, Left, Right, PartCount };
    float ReadPart(Part part) const;

    std::vector<const InputControl*> _parts[PartCount];
};

}  // namespace tb::input
