#include "CodeBase/Gameplay/Tools/PaintableManager.h"

#include <stdexcept>
#include <string>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "engine/render/Material.h"

void PaintableManager::SetAuthored(std::vector<Paintable*> paintables,
                                   std::shared_ptr<tb::render::Material> paintableMat, float paintedPercent) {
    if (paintables.empty()) throw std::invalid_argument("a picture needs at least one segment");
    _paintables.assign(paintables.begin(), paintables.end());
    _paintableMat = std::move(paintableMat);
    _paintedPercent = paintedPercent;
}

Paintable& PaintableManager::CurrentPaintable() const { return GetPaintable(_currentPaintableID); }

Paintable* PaintableManager::PrevPaintable() const {
    return _currentPaintableID > 0 ? &GetPaintable(_currentPaintableID - 1) : nullptr;
}

float PaintableManager::CurrentPaintableArea() const { return CurrentPaintable().area; }

Paintable& PaintableManager::GetPaintable(int index) const {
    if (index < 0 || index >= PaintablesCount())
        throw std::out_of_range("the picture '" + Name() + "' has no segment " + std::to_string(index));
    Paintable* paintable = _paintables[index].Get();
    if (!paintable)
        throw std::logic_error("segment " + std::to_string(index) + " of '" + Name() + "' is gone");
    return *paintable;
}
