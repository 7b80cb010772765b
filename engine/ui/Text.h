#pragma once

#include <memory>
#include <string>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGeometry.h"
#include "engine/ui/TextSettings.h"

namespace tb::ui {

class Font;

// A string drawn in the object's rectangle, with colour markup (see RichText): the graphic's colour
// for plain text, the markup's colours where it gives them, each under the graphic's alpha and the
// group alphas above. Glyphs are rasterised at the canvas's pixel scale into the font's atlas, once;
// the geometry is rebuilt only when the text, its settings, the rectangle or the canvas scale change.
class Text : public Graphic {
public:
    // UTF-8, with markup.
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The em in canvas units.
    float FontSize() const { return _settings.FontSize; }
    void SetFontSize(float size) { _settings.FontSize = size; }
    HorizontalAlignment GetHorizontalAlignment() const { return _settings.Horizontal; }
    void SetHorizontalAlignment(HorizontalAlignment alignment) { _settings.Horizontal = alignment; }
    VerticalAlignment GetVerticalAlignment() const { return _settings.Vertical; }
    void SetVerticalAlignment(VerticalAlignment alignment) { _settings.Vertical = alignment; }
    // On by default: lines break between words at the rectangle's width.
    bool WordWrap() const { return _settings.WordWrap; }
    void SetWordWrap(bool wrap) { _settings.WordWrap = wrap; }
    // Off by default: a line wider than the rectangle is set smaller until it fits.
    bool ShrinkToFit() const { return _settings.ShrinkToFit; }
    void SetShrinkToFit(bool shrink) { _settings.ShrinkToFit = shrink; }
    // The widest line as it is drawn now, in the rectangle's units.
    float RenderedWidth();
    // The font the text is set in; until one is given, Font::kDefaultName, found at the first draw.
    const std::shared_ptr<Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }

    void Draw(const CanvasDrawContext& context, float groupAlpha) override;

private:
    TextSettings CurrentSettings() const;

    std::string _text;
    TextSettings _settings;
    std::shared_ptr<Font> _font;
    TextGeometry _geometry;
    render::MaterialPropertyBlock _properties;
};

}  // namespace tb::ui
