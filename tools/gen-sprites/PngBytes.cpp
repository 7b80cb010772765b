/*
 * Compresses RGBA texels to PNG in memory and puts byte arrays on disk, throwing
 * std::runtime_error when either step fails.
 */
#include "PngBytes.h"

#include <stb_image_write.h>

#include <fstream>
#include <stdexcept>

namespace gensprites {

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> bytes;
    auto append = [](void* context, void* data, int size) {
        // The library takes a plain C callback, so the lambda captures nothing and reaches the
        // vector through the context pointer.
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* begin = static_cast<const uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("cannot encode a PNG of " + std::to_string(width) + " x " + std::to_string(height));
    return bytes;
}

void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Output is buffered, so a full disk may only show at the flush; a failed open or write also
    // leaves the stream in a failed state and is caught here.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace gensprites
