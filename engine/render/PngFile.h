#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace tb::render {

// Writes 8-bit RGBA pixels, top row first, as a PNG file; a file that cannot be written is an error.
void WritePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba);

}  // namespace tb::render
