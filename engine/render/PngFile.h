#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tb {
class ContentRoot;
}

namespace tb::render {

class ImageTexture;

// Writes 8-bit RGBA pixels, top row first, as a PNG file; a file that cannot be written is an error.
void WritePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba);

// Reads a PNG content file into a new RGBA texture (needs a graphics device), which keeps no CPU copy
// and reads the file again after a device reset; a file that is not a readable PNG image, or larger than
// ContentLimits allow in bytes or in pixels, is a ContentError naming it.
std::unique_ptr<ImageTexture> ReadPng(const ContentRoot& root, const std::filesystem::path& file);

// 8-bit RGBA pixels, top row first.
struct PngImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;
};

// The bytes of a PNG file of the pixels, for files written some other way (atomically, say).
std::string EncodePng(int width, int height, std::span<const uint8_t> rgba);
// A PNG file's bytes as pixels. Throws std::runtime_error saying why when they are not a readable
// image, or when it is wider or higher than `maxSide`, which is known before anything is decoded.
PngImage DecodePng(std::string_view bytes, int maxSide);
// A new RGBA texture of the pixels (needs a graphics device). After a device reset it takes them from
// `source`; without one it keeps a copy of them for that.
std::unique_ptr<ImageTexture> MakeTexture(const PngImage& image, std::function<PngImage()> source = {});

}  // namespace tb::render
