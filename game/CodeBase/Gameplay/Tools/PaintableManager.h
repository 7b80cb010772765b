#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class Paintable;

namespace tb::render {
class Material;
}

// The root component of a level's picture: its segments in painting order and the values authored on
// the picture. The level's template sets them when it builds the picture (SetAuthored) and nothing
// changes them afterwards. The picture's behaviour (layers, polling, signals) builds on these fields.
class PaintableManager : public tb::Component {
public:
    // Segments are the manager's own children; an empty list is refused.
    void SetAuthored(std::vector<Paintable*> paintables, std::shared_ptr<tb::render::Material> paintableMat,
                     float paintedPercent);

    // The segment being painted.
    Paintable& CurrentPaintable() const;
    // The segment painted before the current one; null while the first one is current.
    Paintable* PrevPaintable() const;
    float CurrentPaintableArea() const;
    int PaintablesCount() const { return static_cast<int>(_paintables.size()); }

    // The segment at `index` in painting order.
    Paintable& GetPaintable(int index) const;
    const std::shared_ptr<tb::render::Material>& PaintableMat() const { return _paintableMat; }
    float PaintedPercent() const { return _paintedPercent; }

private:
    // Authored.
    std::vector<tb::WeakRef<Paintable>> _paintables;
    std::shared_ptr<tb::render::Material> _paintableMat;
    float _paintedPercent = 0;

    int _currentPaintableID = 0;
};
