#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace gensprites {

// Encodes 8-bit RGBA texels, top row first, as PNG. The same texels always give the same bytes.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height);

// Writes `bytes` to `file`, replacing it; a file that cannot be written is an error.
void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

}  // namespace gensprites
