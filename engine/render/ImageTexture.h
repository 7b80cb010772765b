#pragma once

#include <functional>

#include "engine/render/GpuResource.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"

namespace tb::render {

// A picture uploaded once and kept on the GPU alone: no CPU copy of its texels stays behind (sprites,
// icons and pictures are drawn, never read back). A device reset makes it again from its source, the
// file it was read from, say; a source that fails then leaves it clear, with a warning.
class ImageTexture : public Texture, private GpuResource {
public:
    // The picture again, as it was first given.
    using Source = std::function<PngImage()>;

    // `image` has its rows from the top, as a PNG file has them.
    ImageTexture(const PngImage& image, Source source);
    ~ImageTexture() override;

    unsigned NativeHandle() const override { return _handle; }

private:
    void Remake() override;
    void Make(const PngImage* image);

    Source _source;
    unsigned _handle = 0;
};

}  // namespace tb::render
