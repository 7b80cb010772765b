/*
 * Turns command-line text into checked numbers, sizes and paths. The numeric readers parse with
 * std::from_chars, which ignores the locale and skips no leading spaces, and they accept a value
 * only when the parse uses up the whole text and the result lies in range. Anything else goes to
 * Fail, which throws, so a reader that returns has a value within its limits. The functions share
 * no state.
 */
#include "engine/app/OptionValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tb::app {
namespace {

// The whole text as one number, of any kind from_chars reads.
template <class Number>
bool ParseWhole(std::string_view text, Number& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so comparing the end is what rejects
    // "12px"; a number too large for the type sets the error instead.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

void OptionValue::Fail(std::string_view name, std::string_view wanted, std::string_view value) {
    throw std::invalid_argument(std::string(name) + " takes " + std::string(wanted) + ", not '" +
                                std::string(value) + "'");
}

uint64_t OptionValue::Whole(std::string_view name, std::string_view value) {
    uint64_t number = 0;
    // An unsigned target takes no minus sign, so "-1" fails to parse rather than wrapping round.
    if (!ParseWhole(value, number)) Fail(name, "a whole number from 0 to 18446744073709551615", value);
    return number;
}

int OptionValue::PositiveWhole(std::string_view name, std::string_view value) {
    int number = 0;
    if (!ParseWhole(value, number) || number < 1) Fail(name, "a whole number from 1 up", value);
    return number;
}

double OptionValue::Seconds(std::string_view name, std::string_view value, double max) {
    double seconds = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    bool whole = error == std::errc() && end == value.data() + value.size();
    // from_chars also reads "inf" and "nan", and a NaN would slip past both comparisons, so
    // isfinite turns it away.
    if (!whole || !std::isfinite(seconds) || seconds <= 0 || seconds > max) {
        Fail(name, "seconds above 0 and at most " + std::to_string(static_cast<long long>(max)), value);
    }
    return seconds;
}

// A value that a double holds and a float rounds to 0 would stall the run. Below a millisecond a run
// crawls; above 0.1 s physics steps pile up.
float OptionValue::FrameSeconds(std::string_view name, std::string_view value) {
    constexpr float kMin = 0.001f, kMax = 0.1f;
    float seconds = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    bool whole = error == std::errc() && end == value.data() + value.size();
    // Read straight into a float, "0.001" equals kMin and is accepted. The negated range also
    // fails a NaN.
    if (!whole || !(seconds >= kMin && seconds <= kMax)) Fail(name, "seconds from 0.001 to 0.1", value);
    return seconds;
}

glm::ivec2 OptionValue::Size(std::string_view name, std::string_view value) {
    constexpr int kMin = 16, kMax = 8192;
    size_t x = value.find('x');
    glm::ivec2 size{0};
    // "540x960" splits at index 3 into 540 and 960; "540x960x2" leaves "960x2" as the height,
    // which is no whole number.
    bool parsed = x != std::string_view::npos && ParseWhole(value.substr(0, x), size.x) &&
                  ParseWhole(value.substr(x + 1), size.y);
    if (!parsed || size.x < kMin || size.y < kMin || size.x > kMax || size.y > kMax) {
        Fail(name, "WIDTHxHEIGHT in pixels from 16 to 8192, such as 540x960", value);
    }
    return size;
}

glm::vec4 OptionValue::Insets(std::string_view name, std::string_view value) {
    constexpr int kMax = 8192;
    glm::vec4 insets{0};
    std::string_view rest = value;
    for (int i = 0; i < 4; ++i) {
        // The first three numbers must end at a comma and the fourth takes all that is left: three
        // values fail on the missing comma, five on a rest such as "96,5".
        size_t comma = i < 3 ? rest.find(',') : rest.size();
        int pixels = 0;
        if (comma == std::string_view::npos || !ParseWhole(rest.substr(0, comma), pixels) || pixels < 0 ||
            pixels > kMax) {
            Fail(name, "LEFT,BOTTOM,RIGHT,TOP in whole pixels from 0 to 8192, such as 0,48,0,96", value);
        }
        insets[i] = static_cast<float>(pixels);
        // After the fourth number comma + 1 lies past the end, where substr would throw
        // std::out_of_range.
        rest = rest.substr(std::min(rest.size(), comma + 1));
    }
    return insets;
}

float OptionValue::Dpi(std::string_view name, std::string_view value) {
    constexpr float kMin = 20, kMax = 2000;
    float dpi = 0;
    if (!ParseWhole(value, dpi) || !(dpi >= kMin && dpi <= kMax)) Fail(name, "pixels per inch from 20 to 2000", value);
    return dpi;
}

std::filesystem::path OptionValue::Path(std::string_view name, std::string_view value) {
    if (value.empty()) Fail(name, "a path", value);
    return std::filesystem::path(value);
}

}  // namespace tb::app
