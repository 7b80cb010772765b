#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tb {

// How a message quotes outside input (a name from a content file, a member of a stored record, a line of a
// script): at most `limit` characters of it, every byte outside printable ASCII written as \xNN, and a
// longer text cut with its size added, so that whatever a file holds, a message stays one short line and
// cannot drive the terminal.
std::string Excerpt(std::string_view text, size_t limit = 64);

}  // namespace tb
