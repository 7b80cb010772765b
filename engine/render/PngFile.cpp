#include "engine/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"
#include "engine/render/Texture2D.h"

namespace tb::render {
namespace {

uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The picture's size from its header, checked before anything is decoded: the signature, then the
// IHDR chunk, which a PNG file must start with.
void CheckHeader(const std::filesystem::path& file, const std::string& bytes) {
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        throw ContentError(file, "is not a PNG image");
    uint32_t width = BigEndian(bytes, 16), height = BigEndian(bytes, 20);
    const uint32_t side = ContentLimits::ImageSide;
    if (width > side || height > side)
        throw ContentError(file, "is " + std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels, larger than " + std::to_string(side) + " x " + std::to_string(side) +
                                     ", the limit for an image");
}

}  // namespace

void WritePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width) * height * 4) {
        throw std::invalid_argument("WritePng: the pixels do not match " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error("cannot write the PNG file " + file.string());
    }
}

std::unique_ptr<Texture2D> ReadPng(const ContentRoot& root, const std::filesystem::path& file) {
    std::string bytes = root.Read(file, ContentLimits::Image);
    CheckHeader(file, bytes);
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &width, &height, &channels, 4),
        &stbi_image_free);
    if (!pixels) throw ContentError(file, std::string("is not a readable image: ") + stbi_failure_reason());
    // The file's rows run from the top, a texture's from the bottom.
    std::vector<glm::vec4> colors(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const stbi_uc* row = pixels.get() + static_cast<size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = row + x * 4;
            colors[static_cast<size_t>(y) * width + x] = glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
        }
    }
    auto texture = std::make_unique<Texture2D>(width, height);
    texture->SetPixels(colors);
    texture->Apply();
    return texture;
}

}  // namespace tb::render
