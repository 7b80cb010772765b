#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/ImageType.h"
#include "engine/ui/Sprite.h"

namespace tb::ui {

// A coloured rectangle, or a sprite tinted by the colour: stretched, sliced in nine by the sprite's
// border (panels, buttons), or cut down to a fill amount (progress bars, filling pictures). Without a
// sprite it is plain colour.
class Image : public Graphic {
public:
    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    ImageType GetType() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    // A method other than None makes the image Filled.
    void SetFillMethod(FillMethod method);
    // 0..1; the part of a Filled image shown. Clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Simple and Filled: the sprite keeps its proportions, as large as fits, centred in the rectangle
    // (icons). The pointer still hits the whole rectangle.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // The triangles' inputs for the current rectangle and settings.
    ImageGeometry::Shape CurrentShape() const;
    void Draw(const CanvasDrawContext& context, float groupAlpha) override;

private:
    Rect DrawnArea(const Rect& rect) const;

    Sprite _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1;
    bool _preserveAspect = false;
    ImageGeometry _geometry;
    render::MaterialPropertyBlock _properties;
};

}  // namespace tb::ui
