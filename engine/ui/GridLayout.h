#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutController.h"

namespace tb::ui {

// Lays its active children out in cells, left to right in rows of Columns from the top (0: as many as
// fit the rectangle's width, so that a wider screen shows longer rows), the block of
// columns centred across the rectangle and Padding below its top edge: a gallery's grid, or with one
// row a row of switches. The children are driven: anchored to the top-left corner, sized to CellSize,
// their pivots kept. With FitHeight the rectangle's height follows the rows (Padding above and below),
// so that a scroll view knows how far its content reaches.
class GridLayout : public Component, public ILayoutController {
public:
    glm::vec2 CellSize{100};
    glm::vec2 Spacing{0};
    int Columns = 1;
    float Padding = 0;
    bool FitHeight = true;

    void ApplyLayout() override;
    void Awake() override;

private:
    void FitRows(int rows);
    int FittingColumns(float width) const;
};

}  // namespace tb::ui
