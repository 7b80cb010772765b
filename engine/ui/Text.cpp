/*
 * Draws cached glyph geometry with colours worked out at draw time, one mesh draw per batch. Draw
 * and RenderedWidth both find the default font on first need and take their settings from
 * CurrentSettings, but RenderedWidth makes a layout of its own and leaves the cached geometry
 * alone.
 */
#include "engine/ui/Text.h"

#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/PropertyToID.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawContext.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace tb::ui {

void Text::Draw(const CanvasDrawContext& context, float groupAlpha) {
    static const int colorId = render::PropertyToID("_Color");
    static const int mainTexId = render::PropertyToID("_MainTex");
    glm::vec4 own = DrawColor(Color(), groupAlpha);
    // Leaves before the font lookup and the geometry update, so hidden or empty text costs
    // neither.
    if (own.a <= 0 || _text.empty()) return;
    if (!_font) _font = Font::Find(Font::kDefaultName);
    _geometry.Update(*_font, _text, CurrentSettings());
    const GlyphAtlas& atlas = _font->Atlas();
    const std::vector<TextGeometry::Batch>& batches = _geometry.Batches();
    for (size_t i = 0; i < batches.size(); ++i) {
        // Markup colours take the tint too, and the alpha of the text's own colour.
        glm::vec4 color = batches[i].Color ? *batches[i].Color * glm::vec4(glm::vec3(Tint()), 1)
                                           : glm::vec4(glm::vec3(own), 1);
        // Plain text starts from alpha 1, so the own alpha counts once; a markup alpha of 0.5
        // under an own alpha of 0.5 gives 0.25.
        color.a *= own.a;
        _properties.SetColor(colorId, color);
        _properties.SetTexture(mainTexId, atlas.PageTexture(batches[i].Page));
        context.Device.DrawMesh(_geometry.GetMesh(), static_cast<int>(i), GetTransform().LocalToWorld(),
                                context.Projection, context.ImageMaterial, &_properties);
    }
}

float Text::RenderedWidth() {
    if (!_font) _font = Font::Find(Font::kDefaultName);
    std::vector<RichTextSpan> spans = RichText::Parse(_text);
    return TextLayout(*_font, spans, CurrentSettings()).Width();
}

// Area and PixelsPerUnit are filled in on a copy at each call; that is how a resized rectangle or
// a new canvas scale reaches the comparison in TextGeometry::Update and causes a rebuild.
TextSettings Text::CurrentSettings() const {
    TextSettings settings = _settings;
    settings.Area = GetRectTransform().GetRect();
    const Canvas* canvas = GetRectTransform().GetCanvas();
    settings.PixelsPerUnit = canvas ? canvas->ScaleFactor() : 1.0f;
    return settings;
}

}  // namespace tb::ui
