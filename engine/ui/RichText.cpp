#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace tb::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct NamedColor {
    std::string_view Name;
    uint32_t Rgb;
};

constexpr std::array<NamedColor, 12> kNamedColors{{
    {"black", 0x000000},
    {"blue", 0x0000FF},
    {"cyan", 0x00FFFF},
    {"gray", 0x808080},
    {"green", 0x00FF00},
    {"grey", 0x808080},
    {"magenta", 0xFF00FF},
    {"orange", 0xFF8000},
    {"purple", 0xA020F0},
    {"red", 0xFF0000},
    {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Red sits in the top byte and alpha in the lowest: 0xFF8000FF becomes (1, 0.502, 0, 1).
glm::vec4 FromBytes(uint32_t rgba) {
    return glm::vec4((rgba >> 24) & 0xFF, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF) / 255.0f;
}

std::optional<glm::vec4> ParseHex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // The end check refuses a partial parse: "12x456" stops at the x, and a "0x" prefix fails the
    // same way.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Six digits are shifted up to make room for an opaque alpha: FF8000 becomes FF8000FF.
    return FromBytes(digits.size() == 6 ? value << 8 | 0xFF : value);
}

std::string_view Unquote(std::string_view value) {
    // The size check keeps a lone quote character from counting as its own closing quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The length of the UTF-8 sequence that `lead` starts and the bits it carries; 0 for a byte that
// cannot start one.
int SequenceLength(unsigned char lead, char32_t& bits) {
    struct Form {
        unsigned char Mask, Lead;
        int Length;
    };
    static constexpr Form kForms[] = {{0x80, 0x00, 1}, {0xE0, 0xC0, 2}, {0xF0, 0xE0, 3}, {0xF8, 0xF0, 4}};
    for (const Form& form : kForms) {
        if ((lead & form.Mask) != form.Lead) continue;
        // What the mask leaves out is payload: 0xE2 matches the three-byte form and carries 0x2.
        bits = lead & static_cast<unsigned char>(~form.Mask);
        return form.Length;
    }
    return 0;
}

// One code point from the front of `bytes`, which it consumes; U+FFFD and one byte for a broken,
// overlong or out-of-range sequence.
char32_t DecodeOne(std::string_view& bytes) {
    // Indexed by sequence length: a code below its entry would have fitted a shorter form. C0 80
    // yields 0, which is under 0x80, so it is refused.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t code = 0;
    int length = SequenceLength(static_cast<unsigned char>(bytes[0]), code);
    bool valid = length > 0 && bytes.size() >= static_cast<size_t>(length);
    for (int i = 1; valid && i < length; ++i) {
        auto next = static_cast<unsigned char>(bytes[i]);
        valid = (next & 0xC0) == 0x80;
        // Each continuation byte appends six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = code << 6 | (next & 0x3F);
    }
    valid = valid && code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    // A bad sequence gives up only its first byte, so that good text after it survives: E2
    // followed by "A" reads as U+FFFD, then "A". The caller must pass at least one byte.
    bytes.remove_prefix(valid ? length : 1);
    return valid ? code : kReplacement;
}

// Collects visible text under the colour that is open, merging text of one colour, into the spans
// it is given, whose elements it reuses.
class SpanWriter {
public:
    SpanWriter(std::vector<RichTextSpan>& spans, std::vector<glm::vec4>& open) : _spans(spans), _open(open) {
        _open.clear();
    }
    size_t Count() const { return _count; }

    void Add(std::string_view bytes) {
        if (bytes.empty()) return;
        std::optional<glm::vec4> color;
        if (!_open.empty()) color = _open.back();
        if (_count == 0 || _spans[_count - 1].Color != color) {
            if (_count == _spans.size()) _spans.emplace_back();
            _spans[_count].Text.clear();
            _spans[_count++].Color = color;
        }
        std::u32string& text = _spans[_count - 1].Text;
        while (!bytes.empty()) text.push_back(DecodeOne(bytes));
    }
    // Applies the tag between angle brackets; false when it is not a colour tag.
    bool Apply(std::string_view tag) {
        if (EqualsIgnoringCase(tag, "/color")) {
            if (!_open.empty()) _open.pop_back();
            return true;
        }
        constexpr std::string_view kOpen = "color=";
        if (tag.size() < kOpen.size() || !EqualsIgnoringCase(tag.substr(0, kOpen.size()), kOpen))
            return false;
        std::optional<glm::vec4> color = RichText::ParseColor(tag.substr(kOpen.size()));
        if (color) _open.push_back(*color);
        return color.has_value();
    }

private:
    std::vector<RichTextSpan>& _spans;
    std::vector<glm::vec4>& _open;
    size_t _count = 0;
};

}  // namespace

std::vector<RichTextSpan> RichText::Parse(std::string_view markup) {
    std::vector<RichTextSpan> spans;
    spans.resize(Parse(markup, spans));
    return spans;
}

size_t RichText::Parse(std::string_view markup, std::vector<RichTextSpan>& spans) {
    // The colours open at a point; kept between calls (texts are parsed on the main thread alone).
    static std::vector<glm::vec4> open;
    SpanWriter writer(spans, open);
    size_t literal = 0;  // where the text not yet written starts
    for (size_t at = markup.find('<'); at != std::string_view::npos; at = markup.find('<', at + 1)) {
        size_t close = markup.find('>', at + 1);
        if (close == std::string_view::npos) break;
        writer.Add(markup.substr(literal, at - literal));
        literal = at;
        if (writer.Apply(markup.substr(at + 1, close - at - 1))) literal = close + 1;
    }
    writer.Add(markup.substr(literal));
    return writer.Count();
}

std::optional<glm::vec4> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoringCase(value, named.Name)) return FromBytes(named.Rgb << 8 | 0xFF);
    }
    return std::nullopt;
}

}  // namespace tb::ui
