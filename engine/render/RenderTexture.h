#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace tb::render {

namespace gl {
class Framebuffer;
}

enum class RenderTextureFormat {
    ARGB32,     // 8 bits per channel, RGBA
    ARGBFloat,  // 32-bit float per channel, RGBA; half floats, or 8 bits, where the GPU cannot draw them
};

// A texture the GPU draws into. It has no depth buffer, filters bilinearly unless told otherwise and
// starts as transparent black.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    RenderTextureFormat Format() const { return _format; }
    bool IsCreated() const { return _target != nullptr; }
    // Gives the texture GPU memory again after Release, cleared to transparent black.
    void Create();
    // Frees the GPU memory; the texture is made anew, empty, when it is next drawn into or created.
    void Release();
    unsigned NativeHandle() const override;
    // Every texel as a colour, row by row from the bottom, straight from the GPU (waits for it); float
    // textures keep their precision.
    std::vector<glm::vec4> ReadTexels();

    // The target that reads of pixels come from; null: the device's frame.
    static void SetActive(RenderTexture* texture);
    static RenderTexture* Active();

    // Pooled textures for passes that need scratch space; contents are left from earlier use.
    static RenderTexture& GetTemporary(int width, int height, RenderTextureFormat format);
    static void ReleaseTemporary(RenderTexture& texture);

    // The GL target behind the texture, created if it was released; or null while released. For the
    // rendering layer itself.
    gl::Framebuffer& Target();
    const gl::Framebuffer* CreatedTarget() const { return _target.get(); }

private:
    // The target keeps the filter, so that it has it again after a device reset.
    void ApplyFilter() const override;

    RenderTextureFormat _format;
    std::unique_ptr<gl::Framebuffer> _target;
};

}  // namespace tb::render
