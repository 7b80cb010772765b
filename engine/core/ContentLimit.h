#pragma once

#include <cstdint>
#include <string_view>

namespace tb {

// The most a content file of one kind may hold. Content is read whole, so a file past this is refused
// before it is read: a link to a device, a sparse file of gigabytes or a runaway generator stops the game
// with one line instead of exhausting memory.
struct ContentLimit {
    // What the file is, as a message names it: "a shader".
    std::string_view Kind;
    uint64_t Bytes;
};

}  // namespace tb
