/*
 * Each layout pass numbers the active children in order, turns each number into a column and row,
 * and fits the own height to the rows. Only the height is changed, so the column count taken from
 * the width holds.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui {

void GridLayout::ApplyLayout() {
    RectTransform& own = RectTransform::Of(*this);
    int columns = Columns > 0 ? Columns : FittingColumns(own.GetRect().Size.x);
    float blockWidth = columns * CellSize.x + (columns - 1) * Spacing.x;
    float left = (own.GetRect().Size.x - blockWidth) * 0.5f;
    int placed = 0;
    for (Transform* child : GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect || !object.ActiveSelf() || object.DestroyPending()) continue;
        glm::vec2 cell(placed % columns, placed / columns);
        glm::vec2 pivot = rect->Pivot();
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetSizeDelta(CellSize);
        // The y is negative because the anchor is the top edge and y points up: with cells of 100,
        // pivot 0.5 and no padding, the first child sits at -50.
        rect->SetAnchoredPosition(
            {left + cell.x * (CellSize.x + Spacing.x) + pivot.x * CellSize.x,
             -(Padding + cell.y * (CellSize.y + Spacing.y) + (1 - pivot.y) * CellSize.y)});
        ++placed;
    }
    if (FitHeight) FitRows((placed + columns - 1) / columns);
}

void GridLayout::Awake() { RectTransform::Ensure(*this); }

int GridLayout::FittingColumns(float width) const {
    float pitch = CellSize.x + Spacing.x;
    // The last column needs no gap after it, hence the added spacing: width 320, cells 100 and
    // spacing 10 give 330 / 110 = 3.
    return pitch > 0 ? std::max(1, static_cast<int>((width + Spacing.x) / pitch)) : 1;
}

void GridLayout::FitRows(int rows) {
    float height = 2 * Padding + rows * CellSize.y + std::max(0, rows - 1) * Spacing.y;
    RectTransform& own = RectTransform::Of(*this);
    float grow = height - own.GetRect().Size.y;
    if (grow != 0) own.SetSizeDelta(own.SizeDelta() + glm::vec2(0, grow));
}

}  // namespace tb::ui
