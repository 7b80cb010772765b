// Included before every C++ source of the web build: what the game uses of C++20's library and Emscripten's
// libc++ 13 does not have yet, written over what it has. Gone once the toolchain's libc++ brings them
// (floating-point <charconv> came in 14... 17, the range algorithms in 15).
#pragma once

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {
namespace __tb_compat {

// Reads what from_chars's general format takes: no leading space or '+', no hexadecimal prefix.
template <class Float>
from_chars_result FromChars(const char* first, const char* last, Float& value) {
    string text(first, last);
    size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    bool starts = text.size() > sign && (isdigit(static_cast<unsigned char>(text[sign])) || text[sign] == '.' ||
                                         text[sign] == 'i' || text[sign] == 'I' || text[sign] == 'n' || text[sign] == 'N');
    if (!starts) return {first, errc::invalid_argument};
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    char* end = nullptr;
    errno = 0;
    Float parsed = is_same_v<Float, float> ? strtof(text.c_str(), &end) : static_cast<Float>(strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}

// The shortest decimal that reads back as the same value.
template <class Float>
to_chars_result ToChars(char* first, char* last, Float value) {
    constexpr int kMostDigits = is_same_v<Float, float> ? 9 : 17;
    char text[64];
    int length = 0;
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        length = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        Float back = is_same_v<Float, float> ? strtof(text, nullptr) : static_cast<Float>(strtod(text, nullptr));
        if (back == value || value != value) break;
    }
    if (length > last - first) return {last, errc::value_too_large};
    return {copy(text, text + length, first), errc()};
}

}  // namespace __tb_compat

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return __tb_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return __tb_compat::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) { return __tb_compat::ToChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return __tb_compat::ToChars(first, last, value); }

namespace ranges {

template <class Range, class T, class Projection = identity>
auto find(Range&& range, const T& value, Projection projection = {}) {
    return std::find_if(std::begin(range), std::end(range), [&](const auto& item) { return std::invoke(projection, item) == value; });
}

template <class Range, class Predicate>
auto find_if(Range&& range, Predicate predicate) {
    return std::find_if(std::begin(range), std::end(range), ref(predicate));
}

template <class Range, class Predicate>
bool any_of(Range&& range, Predicate predicate) {
    return std::any_of(std::begin(range), std::end(range), ref(predicate));
}

template <class Range, class T>
auto count(Range&& range, const T& value) {
    return std::count(std::begin(range), std::end(range), value);
}

template <class RangeA, class RangeB, class Predicate = std::equal_to<>>
bool equal(RangeA&& a, RangeB&& b, Predicate predicate = {}) {
    return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b), ref(predicate));
}

}  // namespace ranges
}  // namespace std

#endif
