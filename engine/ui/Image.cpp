/*
 * Turns an image's settings into geometry inputs and draws the result as one mesh. Draw takes the
 * area, texture coordinates and fill or border values from CurrentShape, passes them to the cached
 * geometry, and sends colour and texture along in a property block. The setters only store values,
 * so a change takes effect at the next Draw.
 */
#include "engine/ui/Image.h"

#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/PropertyToID.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasDrawContext.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui {

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    // None leaves the type alone, so an image that is already Filled stays Filled and is shown
    // whole.
    if (method != FillMethod::None) _type = ImageType::Filled;
}

void Image::SetFillAmount(float amount) { _fillAmount = glm::clamp(amount, 0.0f, 1.0f); }

ImageGeometry::Shape Image::CurrentShape() const {
    Rect rect = GetRectTransform().GetRect();
    ImageGeometry::Shape shape{DrawnArea(rect), _sprite.UvRect()};
    if (_type == ImageType::Filled) {
        shape.Fill = _fillMethod;
        shape.Amount = _fillAmount;
    } else if (_type == ImageType::Sliced && _sprite) {
        shape.Sliced = true;
        // A border of 20 at 2 pixels per unit becomes 10 local units.
        shape.Border = _sprite.Border() / _sprite.PixelsPerUnit();
        shape.UvBorder = _sprite.UvBorder();
    }
    return shape;
}

Rect Image::DrawnArea(const Rect& rect) const {
    glm::vec2 texels = _sprite.TextureRect().Size;
    if (!_preserveAspect || _type == ImageType::Sliced || texels.x <= 0 || texels.y <= 0) return rect;
    // The tighter axis decides: 200 x 100 texels in a 100 x 100 rectangle give min(0.5, 1), so 100
    // x 50, centred.
    float scale = glm::min(rect.Size.x / texels.x, rect.Size.y / texels.y);
    glm::vec2 size = texels * scale;
    return {rect.Center() - size * 0.5f, size};
}

void Image::Draw(const CanvasDrawContext& context, float groupAlpha) {
    static const int colorId = render::PropertyToID("_Color");
    static const int mainTexId = render::PropertyToID("_MainTex");
    glm::vec4 color = DrawColor(Color(), groupAlpha);
    if (color.a <= 0) return;
    const Mesh& mesh = _geometry.Update(CurrentShape());
    if (mesh.Indices.empty()) return;
    // The block is reused between draws; without clearing, a sprite with no texture would keep the
    // previous one.
    _properties.Clear();
    _properties.SetColor(colorId, color);
    if (const render::Texture* texture = _sprite.Texture()) _properties.SetTexture(mainTexId, *texture);
    context.Device.DrawMesh(mesh, 0, GetTransform().LocalToWorld(), context.Projection, context.ImageMaterial,
                            &_properties);
}

}  // namespace tb::ui
