#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace tb {
class ContentRoot;
}

namespace tb::render {

class Texture2D;

// Writes 8-bit RGBA pixels, top row first, as a PNG file; a file that cannot be written is an error.
void WritePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba);

// Reads a PNG content file into a new RGBA texture (needs a graphics device); a file that is not a
// readable PNG image, or larger than ContentLimits allow in bytes or in pixels, is a ContentError naming it.
std::unique_ptr<Texture2D> ReadPng(const ContentRoot& root, const std::filesystem::path& file);

}  // namespace tb::render
