#include "engine/render/PngFile.h"

#include <stb_image_write.h>

#include <stdexcept>
#include <string>

namespace tb::render {

void WritePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width) * height * 4) {
        throw std::invalid_argument("WritePng: the pixels do not match " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error("cannot write the PNG file " + file.string());
    }
}

}  // namespace tb::render
