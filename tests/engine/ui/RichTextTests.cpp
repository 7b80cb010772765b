/*
 * Checks how colour markup becomes a list of text spans and how a colour value is read. Both tests
 * are tables that run one static function per row and compare the result exactly, so a new rule
 * needs only a new row. Input that cannot be understood must come back as visible text or as no
 * colour, and not as an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace tb::ui::test {
namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kYellow{1, 1, 0, 1};

// An empty colour in a span stands for text outside any colour tag.
struct ParseCase {
    const char* Markup;
    std::vector<RichTextSpan> Spans;
};

TEST(RichTextTest, MarkupSplitsIntoSpansOfOneColour) {
    // Neighbouring text of equal colour joins into one span, as in "abc", and a tag with no text
    // after it leaves no empty span. An unknown colour keeps its opening tag as text, so the
    // closing tag then finds nothing open and vanishes. The literal with \xFF is split in two
    // because a hex escape would otherwise take the following b as another digit.
    const ParseCase cases[] = {
        {"", {}},
        {"Level 7", {{U"Level 7", {}}}},
        {"Level <color=yellow>7</color>", {{U"Level ", {}}, {U"7", kYellow}}},
        {"Level <color=yellow>7</color>!", {{U"Level ", {}}, {U"7", kYellow}, {U"!", {}}}},
        // Left open, the colour runs to the end.
        {"Level <color=yellow>7 of 12", {{U"Level ", {}}, {U"7 of 12", kYellow}}},
        {"<color=#FF000080>a</color>b", {{U"a", glm::vec4(1, 0, 0, 128 / 255.0f)}, {U"b", {}}}},
        {"<color=#00ff00>37%", {{U"37%", glm::vec4(0, 1, 0, 1)}}},
        {"<COLOR=Red>a</Color>", {{U"a", kRed}}},
        {"<color=\"blue\">a", {{U"a", kBlue}}},
        // Nested tags go back to the outer colour when the inner one closes.
        {"<color=red>a<color=blue>b</color>c</color>d",
         {{U"a", kRed}, {U"b", kBlue}, {U"c", kRed}, {U"d", {}}}},
        {"<color=red>a<color=red>b</color>c</color>", {{U"abc", kRed}}},
        // Whatever is not a colour tag shows as written; a closing tag with nothing open is dropped.
        {"<b>bold</b>", {{U"<b>bold</b>", {}}}},
        {"<color=nope>x</color>", {{U"<color=nope>x", {}}}},
        {"<color=#12345>x", {{U"<color=#12345>x", {}}}},
        {"<color=#GG0000>x", {{U"<color=#GG0000>x", {}}}},
        {"a < b > c", {{U"a < b > c", {}}}},
        {"5 < 6 <color=red>", {{U"5 < 6 ", {}}}},
        {"x <<color=red>y", {{U"x <", {}}, {U"y", kRed}}},
        {"<color=red></color>", {}},
        {"Привет, <color=red>café</color>", {{U"Привет, ", {}}, {U"café", kRed}}},
        // Broken UTF-8 reads as replacement characters, one per byte that cannot be decoded.
        {"a\xFF"
         "b\xC0\xAF",
         {{U"a\uFFFDb\uFFFD\uFFFD", {}}}},
        {"\xE2\x82", {{U"\uFFFD\uFFFD", {}}}},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(RichText::Parse(c.Markup), c.Spans) << c.Markup;
}

TEST(RichTextTest, ColoursAreNamesOrHexInSrgb) {
    struct Case {
        const char* Value;
        std::optional<glm::vec4> Color;
    };
    // Six digits imply full alpha and eight give it explicitly, so "#33669900" is a valid, fully
    // transparent colour and differs from no colour. "#-12345" has the right length, but a sign is
    // not a hex digit. The expected values are divided by 255 in the table because the comparison
    // allows no rounding slack.
    const Case cases[] = {
        {"yellow", kYellow},
        {"white", glm::vec4(1)},
        {"black", glm::vec4(0, 0, 0, 1)},
        {"green", glm::vec4(0, 1, 0, 1)},
        {"orange", glm::vec4(1, 128 / 255.0f, 0, 1)},
        {"purple", glm::vec4(160, 32, 240, 255) / 255.0f},
        {"#336699", glm::vec4(0x33, 0x66, 0x99, 0xFF) / 255.0f},
        {"#33669900", glm::vec4(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#-12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"chartreuse", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::ParseColor(c.Value), c.Color) << c.Value;
}

}  // namespace
}  // namespace tb::ui::test
