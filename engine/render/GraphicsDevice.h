#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/core/Math.h"
#include "engine/core/Trackable.h"
#include "engine/render/GlApi.h"
#include "engine/render/QuadBatch.h"

namespace tb {
class Mesh;
}

namespace tb::render {

class ComputeShader;
class Material;
class MaterialPropertyBlock;
class RenderTexturePool;
class Shader;

namespace gl {
class Drawer;
class Framebuffer;
struct GlCapabilities;
class GlContext;
class MeshCache;
class MultisampleTarget;
class PresentPass;
class QuadStream;
}  // namespace gl

// The GPU: an OpenGL 4.3 core or OpenGL ES 3.1 context (ES 3.0 without compute), either in a window
// or headless (EGL on Mesa, no display), and the frame the cameras draw into. Frames are always drawn
// off screen at the frame size (sRGB, with depth); a window gets a copy of each finished frame, the
// same bytes on either kind of context. One device exists at a time, and GPU objects reach it as the
// current device.
class GraphicsDevice : public Trackable {
public:
    // Each throws one clear error when no context can be had. `shaderDirectory` is content/shaders: its
    // parent is the content folder, through whose root every content file of the engine is read.
    static std::unique_ptr<GraphicsDevice> CreateHeadless(glm::ivec2 frameSize,
                                                          const std::filesystem::path& shaderDirectory,
                                                          GlApi api = DefaultGlApi());
    static std::unique_ptr<GraphicsDevice> CreateWindowed(const std::string& title, glm::ivec2 size,
                                                          const std::filesystem::path& shaderDirectory,
                                                          GlApi api = DefaultGlApi());
    static GraphicsDevice& Current();
    static GraphicsDevice* TryCurrent();

    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;
    ~GraphicsDevice();

    bool Headless() const;
    GlApi Api() const;
    glm::ivec2 FrameSize() const;
    const std::string& RendererName() const { return _rendererName; }
    // The context's own words, such as "OpenGL ES 3.2 Mesa 22.3.6".
    const std::string& VersionName() const { return _versionName; }
    // Compute shaders and compute buffers: desktop OpenGL and ES 3.1 have them, ES 3.0 and WebGL 2 not.
    bool SupportsComputeShaders() const;
    const std::filesystem::path& ShaderDirectory() const { return _shaderDirectory; }
    // The content folder the shader folder lies in: fonts and sprites are found beside the shaders.
    const ContentRoot& Content() const { return _content; }

    // Shaders of the shader folder by name, each loaded once.
    std::shared_ptr<Shader> FindShader(std::string_view name);
    std::shared_ptr<ComputeShader> FindComputeShader(std::string_view name);
    RenderTexturePool& TemporaryTextures() { return *_temporaries; }

    // Samples a pixel of what cameras draw (1: none). More than the context offers gives what it
    // offers; Multisampling() tells what is used.
    void SetMultisampling(int samples);
    int Multisampling() const { return _samples; }

    // Headless: the frame takes this size from the next frame on, as a resized or turned window's does.
    // A window's size is its user's: throws std::logic_error there.
    void ResizeHeadlessFrame(glm::ivec2 size);
    // Makes the frame (at the window's current size) the draw target.
    void BeginFrame();
    // Puts `frame` in the frame's place and hands back the one that was there: cameras draw into it
    // and ReadFrame reads it until the old one is swapped back. For pictures drawn on request, at a
    // size of their own; those are drawn with one sample a pixel (`multisampled` false) when their
    // reader samples them down anyway, and no multisampled target of their size is made for them.
    std::unique_ptr<gl::Framebuffer> SwapFrame(std::unique_ptr<gl::Framebuffer> frame, bool multisampled);
    // Makes the target of a camera's scene current, cleared to `color` (linear) with the depth at its
    // farthest: the frame itself, or its multisampled stand-in.
    void BeginScene(glm::vec4 color);
    // Resolves a multisampled scene into the frame, colour and depth; the frame is the target after.
    void EndScene();
    // Shows the frame in the window; headless it only flushes the frame's commands.
    void Present();
    // Waits until the GPU has done all work submitted so far.
    void Finish() const;
    // The first error the context raised since the last call, as GL names it ("GL_INVALID_ENUM"), or
    // empty: a call the context refused, such as one that only desktop OpenGL knows.
    std::string TakeGlError() const;
    // The frame's pixels, RGBA, top row first, as sRGB-encoded bytes.
    std::vector<uint8_t> ReadFrame() const;
    void CapturePng(const std::filesystem::path& file) const;
    // Draws a mesh into the bound target now, without depth test or face culling (overlays).
    void DrawMesh(const Mesh& mesh, int submesh, const glm::mat4& model, const glm::mat4& viewProjection,
                  const Material& material, const MaterialPropertyBlock* block = nullptr);
    // Draws camera-facing quads into the bound target now, in one call, without depth test (overlays).
    void DrawQuads(const QuadBatch& batch, const glm::mat4& viewProjection);

    // Everything that holds GL names now: textures, targets, programs, buffers and the copies of meshes.
    std::size_t GpuObjectCount() const;

    // A device reset: the context is replaced by a new one (in a browser, the lost WebGL context has been
    // restored in place) and every GPU object is made again (GpuResource::Remake): programs, meshes and
    // CPU-side textures as they were, render targets cleared. Then the reset listeners redraw what lived
    // only on the GPU. A listener that throws stops the ones after it and the error comes out of Reset.
    void Reset();
    // Calls `listener` after each reset while `owner` exists, in the order they were added.
    void AddResetListener(const Trackable& owner, std::function<void()> listener);
    // How many resets there have been: what caches drawn content keeps this to know when it is gone.
    int ResetCount() const { return _resets; }

    // For the rendering layer's own sources.
    gl::Drawer& Drawer() { return *_drawer; }
    gl::MeshCache& Meshes() { return *_meshes; }
    gl::QuadStream& Quads() { return *_quads; }
    gl::Framebuffer& Frame() { return *_frame; }
    const gl::GlCapabilities& Capabilities() const { return *_capabilities; }
    // Debug groups around command lists, where the driver has them.
    bool HasDebugLabels() const;

private:
    GraphicsDevice(std::unique_ptr<gl::GlContext> context, std::filesystem::path shaderDirectory);
    // The state the engine keeps on for the context's whole life.
    void SetUpContext() const;
    void CopyFrameToWindow() const;

    // Destroyed last: every member below still needs the context.
    std::unique_ptr<gl::GlContext> _context;
    std::filesystem::path _shaderDirectory;
    ContentRoot _content;
    std::string _rendererName;
    std::string _versionName;
    std::unique_ptr<gl::GlCapabilities> _capabilities;
    std::unique_ptr<gl::Framebuffer> _frame;
    int _samples = 1;
    bool _frameMultisampled = true;  // false while a frame swapped in is drawn single-sampled
    std::unique_ptr<gl::MultisampleTarget> _multisampled;  // made at the frame's size when first needed
    std::unique_ptr<gl::PresentPass> _present;
    std::unique_ptr<gl::MeshCache> _meshes;
    std::unique_ptr<gl::QuadStream> _quads;
    std::unique_ptr<gl::Drawer> _drawer;
    std::unique_ptr<RenderTexturePool> _temporaries;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> _shaders;
    std::map<std::string, std::shared_ptr<ComputeShader>, std::less<>> _computeShaders;
    std::vector<std::pair<std::weak_ptr<const void>, std::function<void()>>> _resetListeners;
    int _resets = 0;
};

}  // namespace tb::render
