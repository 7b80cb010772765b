/*
 * Moves pictures between PNG bytes, plain RGBA pixels and GPU textures, with stb doing the coding.
 * Content files go through ReadImage, which limits the byte count and checks the header's size
 * before decoding, and reports failures as ContentError; DecodePng does the like for bytes in
 * memory with a limit from its caller. ReadPng and MakeTexture both pair the pixels with a
 * function that can supply them again, which the texture keeps for a device reset. Pixels are
 * forced to four channels throughout, so a buffer is width * height * 4 bytes.
 */
#include "engine/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"
#include "engine/render/ImageTexture.h"

namespace tb::render {
namespace {

// Reads four bytes, highest first: 00 00 01 02 gives 258. The caller makes sure that at + 4 lies
// within the string. The cast matters where char is signed: a byte of 0x80 or more would otherwise
// extend its sign over the higher bits.
uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The picture's size from its header, checked before anything is decoded: the signature, then the
// IHDR chunk, which a PNG file must start with.
void CheckHeader(const std::filesystem::path& file, const std::string& bytes) {
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (8), the chunk's length (4), its type (4), the width (4) and
    // the height (4). The length test comes first, so the reads at 16 and 20 stay inside the
    // string.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        throw ContentError(file, "is not a PNG image");
    uint32_t width = BigEndian(bytes, 16), height = BigEndian(bytes, 20);
    const uint32_t side = ContentLimits::ImageSide;
    // Compared unsigned, so a width with its top bit set counts as huge, not as negative.
    if (width > side || height > side)
        throw ContentError(file, "is " + std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels, larger than " + std::to_string(side) + " x " + std::to_string(side) +
                                     ", the limit for an image");
}

// The picture of a content file, its size checked before it is decoded.
PngImage ReadImage(const ContentRoot& root, const std::filesystem::path& file) {
    std::string bytes = root.Read(file, ContentLimits::Image);
    CheckHeader(file, bytes);
    int width = 0, height = 0, channels = 0;
    // Owned from the start, so stb's buffer is freed even if copying it into the vector throws.
    // The 4 asks for RGBA whatever the file holds; `channels` receives the file's own count and is
    // not used.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &width, &height, &channels, 4),
        &stbi_image_free);
    if (!pixels) throw ContentError(file, std::string("is not a readable image: ") + stbi_failure_reason());
    // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, past the range of a 32-bit
    // int.
    return {width, height, {pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4}};
}

}  // namespace

void WritePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba) {
    // stb gets a bare pointer and trusts the width and height, so a shorter span would be read
    // past its end.
    if (rgba.size() != static_cast<size_t>(width) * height * 4) {
        throw std::invalid_argument("WritePng: the pixels do not match " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error("cannot write the PNG file " + file.string());
    }
}

std::unique_ptr<ImageTexture> ReadPng(const ContentRoot& root, const std::filesystem::path& file) {
    // The lambda outlives this call, so it holds its own copies of root and file. Reading again
    // repeats the size checks and takes the file as it is then.
    return std::make_unique<ImageTexture>(ReadImage(root, file), [root, file] { return ReadImage(root, file); });
}

std::string EncodePng(int width, int height, std::span<const uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width) * height * 4) {
        throw std::invalid_argument("EncodePng: the pixels do not match " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    std::string bytes;
    // stb may hand over the output in several pieces, so each is appended. The lambda captures
    // nothing, as it must to convert to a C function pointer; the string travels through
    // `context`.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("cannot encode a PNG image of " + std::to_string(width) + " x " + std::to_string(height));
    return bytes;
}

PngImage DecodePng(std::string_view bytes, int maxSide) {
    // stb takes the length as an int, and a larger one would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) throw std::runtime_error("too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels))
        throw std::runtime_error(std::string("not a readable image: ") + stbi_failure_reason());
    // Only the header has been read so far, so an oversized picture costs no pixel memory. A side
    // equal to maxSide passes: with 4096, 4096 is accepted and 4097 refused.
    if (width > maxSide || height > maxSide) {
        throw std::runtime_error(std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                                 std::to_string(maxSide) + " a side");
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, size, &width, &height, &channels, 4),
                                                     &stbi_image_free);
    // A readable header does not promise readable pixels: data cut off further on fails only here.
    if (!pixels) throw std::runtime_error(std::string("not a readable image: ") + stbi_failure_reason());
    return {width, height, {pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4}};
}

std::unique_ptr<ImageTexture> MakeTexture(const PngImage& image, std::function<PngImage()> source) {
    // The pixels are held through a shared pointer so that copying the std::function does not copy
    // them; each call still returns a fresh PngImage.
    if (!source) source = [copy = std::make_shared<const PngImage>(image)] { return *copy; };
    return std::make_unique<ImageTexture>(image, std::move(source));
}

}  // namespace tb::render
