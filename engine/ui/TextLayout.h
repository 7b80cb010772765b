#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichTextSpan.h"
#include "engine/ui/TextSettings.h"

namespace tb::ui {

class Font;

// Lines and pen positions for rich text in a rectangle. Lines end at newlines and, with word wrap, before
// a word that would cross the area's right edge (a word wider than the area keeps a line of its own and
// overflows); the spaces at a wrap are dropped. Each line is aligned without its trailing spaces; the
// block of lines is aligned by its ascender top and descender bottom. Line starts and baselines fall on
// whole pixels, so that glyphs land on the pixel grid they were rasterised for. With ShrinkToFit the size
// steps down, whole pixels at a time, until the widest line fits the area's width.
class TextLayout {
public:
    struct Glyph {
        char32_t Character;
        uint32_t Index;  // in the font
        glm::vec2 Pen;   // on the baseline, in local units
        std::optional<glm::vec4> Color;
    };

    TextLayout() = default;
    TextLayout(const Font& font, std::span<const RichTextSpan> spans, const TextSettings& settings);
    // Lays out anew, reusing this layout's storage: a layout made again allocates nothing once grown.
    // The glyphs' colours point into `spans`, which must outlive the use of Glyphs().
    void Lay(const Font& font, std::span<const RichTextSpan> spans, const TextSettings& settings);

    // The font size in screen pixels, which glyphs are measured and rasterised at.
    int PixelSize() const { return _pixelSize; }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    // The widest line, in local units.
    float Width() const;
    // Every character of every line in order, spaces included.
    const std::vector<Glyph>& Glyphs() const { return _glyphs; }

private:
    struct Char {
        char32_t Character;
        uint32_t Index;
        float Advance;
        const std::optional<glm::vec4>* Color;
    };
    struct Line {
        size_t Begin, End;
        float Width;
    };

    void Collect(std::span<const RichTextSpan> spans);
    void Measure(std::span<const RichTextSpan> spans, const TextSettings& settings);
    void Shrink(std::span<const RichTextSpan> spans, const TextSettings& settings);
    void BreakLines(float width, bool wrap);
    void AddLine(size_t begin, size_t end);
    void Place(const TextSettings& settings);
    float FirstBaseline(const TextSettings& settings) const;

    const Font* _font = nullptr;
    int _pixelSize = 1;
    float _pixelsPerUnit = 1;
    std::vector<Char> _chars;
    std::vector<Line> _lines;
    std::vector<Glyph> _glyphs;
};

}  // namespace tb::ui
