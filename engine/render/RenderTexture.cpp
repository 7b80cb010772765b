/*
 * Keeps a GPU draw target behind a texture that can give up its memory and get it back. Create
 * builds the framebuffer from the size and format, Release drops it, and Target builds it on
 * demand, so code that draws or reads need not check first. One file-wide pointer holds the active
 * texture, which Texture2D::ReadPixels reads from.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/GlCapabilities.h"

namespace tb::render {
namespace {

RenderTexture* gActive = nullptr;

// Float storage follows what the device can draw into; with Unorm8 an ARGBFloat texture ends up
// with the same GL_RGBA8 as an ARGB32 one.
GLenum GlFormat(RenderTextureFormat format) {
    if (format != RenderTextureFormat::ARGBFloat) return GL_RGBA8;
    switch (GraphicsDevice::Current().Capabilities().FloatTargets) {
        case gl::FloatStorage::Float32:
            return GL_RGBA32F;
        case gl::FloatStorage::Float16:
            return GL_RGBA16F;
        case gl::FloatStorage::Unorm8:
            break;
    }
    return GL_RGBA8;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format)
    : Texture(width, height), _format(format) {
    Create();
}

RenderTexture::~RenderTexture() {
    // Otherwise ReadPixels would follow a dangling pointer; with null it reads the frame.
    if (gActive == this) gActive = nullptr;
}

void RenderTexture::Create() {
    if (_target) return;
    _target = std::make_unique<gl::Framebuffer>(glm::ivec2(Width(), Height()), GlFormat(_format), false);
    // A new target has to be told the filter mode, which may have been set while there was none.
    ApplyFilter();
}

void RenderTexture::Release() { _target.reset(); }

void RenderTexture::ApplyFilter() const {
    if (_target) _target->SetFilter(GetFilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
}

unsigned RenderTexture::NativeHandle() const { return _target ? _target->ColorTexture() : 0; }

std::vector<glm::vec4> RenderTexture::ReadTexels() { return Target().ReadColors({0, 0}, Target().Size()); }

// The reference holds only until Release or the texture's destruction.
gl::Framebuffer& RenderTexture::Target() {
    Create();
    return *_target;
}

void RenderTexture::SetActive(RenderTexture* texture) { gActive = texture; }

RenderTexture* RenderTexture::Active() { return gActive; }

RenderTexture& RenderTexture::GetTemporary(int width, int height, RenderTextureFormat format) {
    return GraphicsDevice::Current().TemporaryTextures().Get(width, height, format);
}

void RenderTexture::ReleaseTemporary(RenderTexture& texture) {
    GraphicsDevice::Current().TemporaryTextures().Release(texture);
}

}  // namespace tb::render
