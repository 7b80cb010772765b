/*
 * Copies the text piece by piece, each byte already escaped, so a cut never splits an escape.
 */
#include "engine/core/Excerpt.h"

#include <cstdio>

namespace tb {
namespace {

std::string Escaped(char c) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) return std::string(1, c);
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    return hex;
}

}  // namespace

std::string Excerpt(std::string_view text, size_t limit) {
    std::string quoted;
    size_t taken = 0;
    for (; taken < text.size(); ++taken) {
        std::string next = Escaped(text[taken]);
        // The limit counts escaped characters, four per \xNN, and the size note comes on top of
        // it.
        if (quoted.size() + next.size() > limit) break;
        quoted += next;
    }
    if (taken < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

}  // namespace tb
