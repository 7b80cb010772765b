/*
 * Uploads an RGBA image into a single-level GL texture and can do so again after a device reset.
 * The pixels are not kept here: only the `_source` callback is, and Remake calls it for a fresh
 * image. Both ways end in Make, which fills the texture from an image or, without one, with zeros.
 */
#include "engine/render/ImageTexture.h"

#include <epoxy/gl.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace tb::render {

ImageTexture::ImageTexture(const PngImage& image, Source source)
    : Texture(image.Width, image.Height), _source(std::move(source)) {
    // Make uploads whole rows by pointer, so a short buffer would be read past its end; 2 x 3
    // pixels need 24 bytes.
    if (image.Rgba.size() != static_cast<size_t>(Width()) * Height() * 4)
        throw std::invalid_argument("an image of " + std::to_string(Width()) + " x " + std::to_string(Height()) +
                                    " pixels needs " + std::to_string(Width() * Height() * 4) + " bytes");
    Make(&image);
}

ImageTexture::~ImageTexture() {
    if (DeviceAlive()) glDeleteTextures(1, &_handle);
}

void ImageTexture::Remake() {
    // The old name went with its context, so it is dropped and not deleted.
    _handle = 0;
    // A failing source is only logged, so the walk over the remaining resources goes on.
    try {
        PngImage image = _source();
        if (image.Width == Width() && image.Height == Height()) {
            Make(&image);
            return;
        }
        Log::Warning("A picture of " + std::to_string(Width()) + " x " + std::to_string(Height()) +
                     " pixels came back another size and stays clear");
    } catch (const std::exception& e) {
        Log::Warning(std::string("A picture cannot be made again and stays clear: ") + e.what());
    }
    Make(nullptr);
}

void ImageTexture::Make(const PngImage* image) {
    glGenTextures(1, &_handle);
    glBindTexture(GL_TEXTURE_2D, _handle);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, Width(), Height());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (image) {
        // A texture's rows run from the bottom: the image goes up row by row from its last, with no
        // turned copy of it.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const size_t row = static_cast<size_t>(Width()) * 4;
        // With a height of 3, texture row 0 is read from image row 2.
        for (int y = 0; y < Height(); ++y) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, Width(), 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            image->Rgba.data() + static_cast<size_t>(Height() - 1 - y) * row);
        }
    } else {
        // Clear rather than undefined.
        const std::vector<uint8_t> clear(static_cast<size_t>(Width()) * 4, 0);
        // One zeroed row serves for every row of the texture.
        for (int y = 0; y < Height(); ++y)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, Width(), 1, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    ApplyFilter();
}

}  // namespace tb::render
