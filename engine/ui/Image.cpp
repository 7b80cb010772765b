#include "engine/ui/Image.h"

#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/PropertyToID.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasDrawContext.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui {

void Image::SetFillAmount(float amount) { _fillAmount = glm::clamp(amount, 0.0f, 1.0f); }

void Image::Draw(const CanvasDrawContext& context, float groupAlpha) {
    static const int colorId = render::PropertyToID("_Color");
    static const int mainTexId = render::PropertyToID("_MainTex");
    glm::vec4 color = Color();
    color.a *= groupAlpha;
    if (color.a <= 0) return;
    const Mesh& mesh =
        _geometry.Update({GetRectTransform().GetRect(), _sprite.UvRect(), _fillMethod, _fillAmount});
    if (mesh.Indices.empty()) return;
    _properties.Clear();
    _properties.SetColor(colorId, color);
    if (const render::Texture* texture = _sprite.Texture()) _properties.SetTexture(mainTexId, *texture);
    context.Device.DrawMesh(mesh, 0, GetTransform().LocalToWorld(), context.Projection, context.ImageMaterial,
                            &_properties);
}

}  // namespace tb::ui
