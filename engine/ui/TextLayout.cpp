/*
 * Breaks coloured spans into lines and places their glyphs in an area. Lay runs Measure, which
 * flattens the spans into characters and breaks them into lines, then Shrink if asked, which
 * measures again at smaller sizes, and finally Place. Advances, line widths and pens are in pixels
 * until Place and Width divide by the pixels per unit. The collected characters point at the
 * colours inside the spans, so the spans must stay alive and unmoved throughout Lay.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace tb::ui {
namespace {

// Rounding that measured widths may carry; a word that overshoots by less still fits.
constexpr float kWidthSlack = 1e-3f;

// Tabs need no test, as Collect has already made them spaces.
bool EndsWord(char32_t character) { return character == ' ' || character == '\n'; }

}  // namespace

TextLayout::TextLayout(const Font& font, std::span<const RichTextSpan> spans, const TextSettings& settings) {
    Lay(font, spans, settings);
}

void TextLayout::Lay(const Font& font, std::span<const RichTextSpan> spans, const TextSettings& settings) {
    _font = &font;
    // Whole pixels, at least one: 15 units at 1.5 pixels per unit are 22.5 and round to 23.
    _pixelSize = std::max(1, static_cast<int>(std::lround(settings.FontSize * settings.PixelsPerUnit)));
    _pixelsPerUnit = settings.PixelsPerUnit;
    _chars.clear();
    _lines.clear();
    _glyphs.clear();
    // Stands after the clearing, so a size of zero or less leaves an empty layout of width 0
    // rather than the previous one.
    if (settings.FontSize <= 0) return;
    Measure(spans, settings);
    if (settings.ShrinkToFit) Shrink(spans, settings);
    Place(settings);
}

float TextLayout::Width() const {
    float widest = 0;
    for (const Line& line : _lines) widest = std::max(widest, line.Width);
    return widest / _pixelsPerUnit;
}

// Starts from empty lists because Shrink calls it again for each size it tries.
void TextLayout::Measure(std::span<const RichTextSpan> spans, const TextSettings& settings) {
    _chars.clear();
    _lines.clear();
    Collect(spans);
    BreakLines(settings.Area.Size.x * settings.PixelsPerUnit, settings.WordWrap);
}

// Advances grow about in proportion to the size: the first step lands close, the next ones finish.
void TextLayout::Shrink(std::span<const RichTextSpan> spans, const TextSettings& settings) {
    float room = settings.Area.Size.x;
    while (_pixelSize > 1 && Width() > room + kWidthSlack) {
        // At 40 pixels, a width of 250 in a room of 200 gives 32. The cap at one pixel less
        // guarantees progress when rounding would keep the size, and the floor of 1 ends the loop
        // even without any room, though the text may then still be too wide.
        int scaled = static_cast<int>(std::floor(_pixelSize * room / Width()));
        _pixelSize = std::max(1, std::min(_pixelSize - 1, scaled));
        Measure(spans, settings);
    }
}

void TextLayout::Collect(std::span<const RichTextSpan> spans) {
    for (const RichTextSpan& span : spans) {
        for (char32_t character : span.Text) {
            if (character == '\n') {
                // Serves only as a mark for BreakLines, which keeps it out of every line, so its
                // zero glyph index is not drawn.
                _chars.push_back({character, 0, 0, &span.Color});
                continue;
            }
            if (character == '\t') character = ' ';
            if (character < 0x20 || character == 0x7F) continue;  // other controls show nothing
            uint32_t index = _font->GlyphIndex(character);
            _chars.push_back({character, index, _font->Advance(index, _pixelSize), &span.Color});
        }
    }
}

// Greedy breaking, word by word. Spaces move the pen but not the end, so trailing ones count for
// neither width nor alignment; spaces at the start of the text or after a newline stay in the
// line, while those at a wrap are dropped.
void TextLayout::BreakLines(float width, bool wrap) {
    size_t begin = 0, end = 0;  // the line so far, without its trailing spaces
    float pen = 0;              // from the line's start to the next character
    size_t at = 0;
    while (at < _chars.size()) {
        char32_t character = _chars[at].Character;
        if (character == '\n') {
            AddLine(begin, end);
            begin = end = ++at;
            pen = 0;
        } else if (character == ' ') {
            pen += _chars[at++].Advance;
        } else {
            size_t wordEnd = at;
            float wordWidth = 0;
            for (; wordEnd < _chars.size() && !EndsWord(_chars[wordEnd].Character); ++wordEnd)
                wordWidth += _chars[wordEnd].Advance;
            // With a width of 100, a word of 60, a space of 10 and a word of 40 reach 110, so the
            // second word starts a new line. A line without a word yet is not broken, which leaves
            // an overlong word whole on its own line.
            if (wrap && end > begin && pen + wordWidth > width + kWidthSlack) {
                AddLine(begin, end);
                begin = at;
                pen = 0;
            }
            pen += wordWidth;
            end = at = wordEnd;
        }
    }
    // Added even when empty, so there is at least one line, and FirstBaseline can subtract one
    // from the count without wrapping round.
    AddLine(begin, end);
}

void TextLayout::AddLine(size_t begin, size_t end) {
    float width = 0;
    // Summed afresh because the pen in BreakLines also includes trailing spaces.
    for (size_t at = begin; at < end; ++at) width += _chars[at].Advance;
    _lines.push_back({begin, end, width});
}

void TextLayout::Place(const TextSettings& settings) {
    float ppu = settings.PixelsPerUnit;
    float left = settings.Area.Min.x * ppu, right = settings.Area.Max().x * ppu;
    float lineHeight = _font->GetMetrics(_pixelSize).LineHeight;
    float baseline = FirstBaseline(settings);
    for (const Line& line : _lines) {
        float pen = left;
        if (settings.Horizontal == HorizontalAlignment::Center) pen = (left + right - line.Width) * 0.5f;
        if (settings.Horizontal == HorizontalAlignment::Right) pen = right - line.Width;
        // Starts each line on a whole pixel, as centring can yield halves.
        pen = std::round(pen);
        for (size_t at = line.Begin; at < line.End; ++at) {
            const Char& c = _chars[at];
            _glyphs.push_back({c.Character, c.Index, glm::vec2(pen, baseline) / ppu, *c.Color});
            pen += c.Advance;
        }
        baseline -= lineHeight;
    }
}

float TextLayout::FirstBaseline(const TextSettings& settings) const {
    Font::Metrics metrics = _font->GetMetrics(_pixelSize);
    float ppu = settings.PixelsPerUnit;
    float top = settings.Area.Max().y * ppu, bottom = settings.Area.Min.y * ppu;
    // From the first baseline down to the bottom of the last line; the descender is negative below
    // the baseline, so subtracting it adds depth.
    float below = static_cast<float>(_lines.size() - 1) * metrics.LineHeight - metrics.Descender;
    float baseline = top - metrics.Ascender;
    if (settings.Vertical == VerticalAlignment::Bottom) baseline = bottom + below;
    // Three lines of height 20, ascender 16 and descender -4 give below = 44. Between top 100 and
    // bottom 0 the baseline is (100 + 0 + 44 - 16) / 2 = 64, and the block spans 80 to 20, centred
    // on 50.
    if (settings.Vertical == VerticalAlignment::Middle)
        baseline = (top + bottom + below - metrics.Ascender) * 0.5f;
    return std::round(baseline);
}

}  // namespace tb::ui
