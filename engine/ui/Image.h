#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/Sprite.h"

namespace tb::ui {

// A coloured rectangle, or a sprite tinted by the colour, optionally cut down to a fill amount (progress
// bars, filling pictures). Without a sprite it is plain colour.
class Image : public Graphic {
public:
    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // 0..1; the part of the image shown when a fill method is set. Clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    void Draw(const CanvasDrawContext& context, float groupAlpha) override;

private:
    Sprite _sprite;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1;
    ImageGeometry _geometry;
    render::MaterialPropertyBlock _properties;
};

}  // namespace tb::ui
