/*
 * Owns one GL context and the off-screen sRGB frame that scenes are drawn into, and passes that
 * frame on to the window, a PNG file or a byte array. A frame runs from BeginFrame, which fits it
 * to the drawable size, through BeginScene and EndScene for each scene, to Present. With
 * multisampling the scene goes into a second target, which EndScene resolves into the frame.
 * Shaders are loaded once by name and kept; a reset renews the context and has the GPU objects
 * made again.
 */
#include "engine/render/GraphicsDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/Mesh.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/Drawer.h"
#include "engine/render/gl/EglHeadlessContext.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/GlCapabilities.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/MultisampleTarget.h"
#include "engine/render/gl/PresentPass.h"
#include "engine/render/gl/QuadStream.h"
#include "engine/render/gl/SdlWindowContext.h"

namespace tb::render {
namespace {

// `/game/content/shaders/` normalizes to a path with an empty filename, so the first parent_path
// only drops the trailing slash and the second gives `/game/content`. Without the first step, a
// trailing slash would make the shader folder itself the content folder.
std::filesystem::path ContentFolderOf(const std::filesystem::path& shaderDirectory) {
    std::filesystem::path shaders = std::filesystem::absolute(shaderDirectory).lexically_normal();
    if (!shaders.has_filename()) shaders = shaders.parent_path();
    return shaders.parent_path();
}

GraphicsDevice* gCurrent = nullptr;

void RequireNoDevice() {
    if (gCurrent) throw std::logic_error("a graphics device already exists; only one can be open at a time");
}

// A hit is found without building a std::string, as std::less<> compares the keys with the view
// directly. When `load` throws, nothing has been stored, so the next call for that name tries
// again.
template <class T, class Load>
std::shared_ptr<T> FindOrLoad(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache,
                              std::string_view name, Load load) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto loaded = load();
    cache.emplace(std::string(name), loaded);
    return loaded;
}

}  // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateHeadless(glm::ivec2 frameSize,
                                                               const std::filesystem::path& shaderDirectory,
                                                               GlApi api) {
    // Checked before a context is made, so a refused call creates no second context.
    RequireNoDevice();
    auto context = std::make_unique<gl::EglHeadlessContext>(frameSize, api);
    return std::unique_ptr<GraphicsDevice>(new GraphicsDevice(std::move(context), shaderDirectory));
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateWindowed(const std::string& title, glm::ivec2 size,
                                                               const std::filesystem::path& shaderDirectory,
                                                               GlApi api) {
    RequireNoDevice();
    auto context = std::make_unique<gl::SdlWindowContext>(title, size, api);
    return std::unique_ptr<GraphicsDevice>(new GraphicsDevice(std::move(context), shaderDirectory));
}

GraphicsDevice& GraphicsDevice::Current() {
    if (!gCurrent) throw std::logic_error("no graphics device is open");
    return *gCurrent;
}

GraphicsDevice* GraphicsDevice::TryCurrent() { return gCurrent; }

// The initializers run in the order the members are declared: `_context` comes first, and the
// strings and capabilities are read from it, so it has to be current once constructed.
GraphicsDevice::GraphicsDevice(std::unique_ptr<gl::GlContext> context, std::filesystem::path shaderDirectory)
    : _context(std::move(context)),
      _shaderDirectory(std::move(shaderDirectory)),
      _content(ContentFolderOf(_shaderDirectory)),
      _rendererName(reinterpret_cast<const char*>(glGetString(GL_RENDERER))),
      _versionName(reinterpret_cast<const char*>(glGetString(GL_VERSION))),
      _capabilities(std::make_unique<gl::GlCapabilities>(gl::GlCapabilities::OfCurrentContext())) {
    SetUpContext();
    // Set before the members below are made, because a GpuResource constructor asks for Current(),
    // which throws while this is null.
    gCurrent = this;
    try {
        _frame = std::make_unique<gl::Framebuffer>(_context->DrawableSize(), GL_SRGB8_ALPHA8, true);
        _meshes = std::make_unique<gl::MeshCache>();
        _quads = std::make_unique<gl::QuadStream>();
        _drawer = std::make_unique<gl::Drawer>();
        _temporaries = std::make_unique<RenderTexturePool>();
    } catch (...) {
        // The destructor does not run when the constructor throws: left set, the pointer would
        // dangle and every later device would be refused.
        gCurrent = nullptr;
        throw;
    }
}

// The members are destroyed after this body, so Current() already throws while they go.
GraphicsDevice::~GraphicsDevice() { gCurrent = nullptr; }

void GraphicsDevice::SetUpContext() const {
    // Always on where it exists (ES targets always encode): it only affects the sRGB frame (render
    // textures are linear), and toggling it between clears of one target is missed by some drivers
    // (llvmpipe) until they flush.
    if (_capabilities->SrgbWriteSwitch) glEnable(GL_FRAMEBUFFER_SRGB);
}

// The order matters: the limits are read from the new context before anything is made in it, the
// mesh copies of the old one are forgotten, the resources are remade, and the listeners draw last,
// when what they use exists again.
void GraphicsDevice::Reset() {
    _context->Renew();
    *_capabilities = gl::GlCapabilities::OfCurrentContext();
    SetUpContext();
    // The new context may offer fewer samples: 8 with a maximum of 4 becomes 4.
    _samples = std::clamp(_samples, 1, _capabilities->MaxSamples);
    _meshes->Forget();
    GpuResource::RemakeAll(*this);
    // Counted before the listeners run, so one that asks ResetCount() sees this reset.
    ++_resets;
    std::erase_if(_resetListeners, [](const auto& listener) { return listener.first.expired(); });
    // A copy: a listener may add another, which hears the next reset.
    auto listeners = _resetListeners;
    for (const auto& [owner, listener] : listeners) {
        // Tested again here, since an earlier listener may have ended this owner.
        if (!owner.expired()) listener();
    }
}

void GraphicsDevice::AddResetListener(const Trackable& owner, std::function<void()> listener) {
    _resetListeners.emplace_back(owner.LifeToken(), std::move(listener));
}

bool GraphicsDevice::Headless() const { return !_context->HasWindow(); }

GlApi GraphicsDevice::Api() const { return _capabilities->Es ? GlApi::Es : GlApi::Desktop; }

bool GraphicsDevice::SupportsComputeShaders() const { return _capabilities->Compute; }

bool GraphicsDevice::HasDebugLabels() const { return _capabilities->DebugGroups; }

// What the window or the headless target measures now, so that the pointer and the layout of a frame not
// drawn yet already see a resize; the frame itself follows at the next BeginFrame.
glm::ivec2 GraphicsDevice::FrameSize() const {
    glm::ivec2 drawable = _context->DrawableSize();
    // When either side is zero, the last frame's size stands in, matching BeginFrame, which keeps
    // its frame then.
    return drawable.x > 0 && drawable.y > 0 ? drawable : _frame->Size();
}

std::shared_ptr<Shader> GraphicsDevice::FindShader(std::string_view name) {
    return FindOrLoad(_shaders, name, [&] { return Shader::Load(_content, _shaderDirectory, name); });
}

std::shared_ptr<ComputeShader> GraphicsDevice::FindComputeShader(std::string_view name) {
    return FindOrLoad(_computeShaders, name, [&] { return ComputeShader::Load(_content, _shaderDirectory, name); });
}

void GraphicsDevice::SetMultisampling(int samples) {
    _samples = std::clamp(samples, 1, _capabilities->MaxSamples);
    // BeginScene compares only sizes, so a target with the old sample count would stay in use if
    // it were not dropped here.
    _multisampled.reset();
}

void GraphicsDevice::BeginScene(glm::vec4 color) {
    // EndScene makes the same test, so neither the sample count nor the swapped-in frame may
    // change between the two calls.
    if (_samples == 1 || !_frameMultisampled) {
        _frame->Clear(color);
        return;
    }
    if (!_multisampled || _multisampled->Size() != _frame->Size())
        _multisampled = std::make_unique<gl::MultisampleTarget>(_frame->Size(), _samples);
    _multisampled->Clear(color);
}

void GraphicsDevice::EndScene() {
    if (_samples == 1 || !_frameMultisampled)
        _frame->BindDraw();
    else
        _multisampled->ResolveInto(*_frame);
}

void GraphicsDevice::ResizeHeadlessFrame(glm::ivec2 size) {
    auto* headless = dynamic_cast<gl::EglHeadlessContext*>(_context.get());
    if (!headless) throw std::logic_error("only a headless frame is resized by the program");
    headless->SetDrawableSize(size);
}

void GraphicsDevice::BeginFrame() {
    glm::ivec2 size = _context->DrawableSize();
    if (size != _frame->Size() && size.x > 0 && size.y > 0) {
        _frame = std::make_unique<gl::Framebuffer>(size, GL_SRGB8_ALPHA8, true);
    }
    _frame->BindDraw();
}

std::unique_ptr<gl::Framebuffer> GraphicsDevice::SwapFrame(std::unique_ptr<gl::Framebuffer> frame, bool multisampled) {
    // After the swap `frame` holds the old frame, which is returned; to restore it, the caller
    // passes it back with its former `multisampled` value.
    std::swap(_frame, frame);
    _frameMultisampled = multisampled;
    _frame->BindDraw();
    return frame;
}

void GraphicsDevice::Present() {
    if (!_context->HasWindow()) {
        // Nothing else ends a headless frame: unflushed, a software driver keeps queuing the frames'
        // commands, and the process grows by megabytes a second whenever no read-back flushes them.
        glFlush();
        return;
    }
    if (_capabilities->SrgbWriteSwitch) {
        CopyFrameToWindow();
    } else {
        // A blit would decode the frame into the window's linear framebuffer: a pass encodes it again.
        if (!_present) _present = std::make_unique<gl::PresentPass>(FindShader("present"));
        _present->Draw(*_frame);
    }
    _context->Swap();
}

void GraphicsDevice::CopyFrameToWindow() const {
    glm::ivec2 size = _frame->Size();
    // A raw copy: the frame's bytes are already sRGB-encoded. The flushes keep the switch from being
    // missed (see the constructor).
    glFlush();
    glDisable(GL_FRAMEBUFFER_SRGB);
    _frame->BindRead();
    // Framebuffer 0 is the window's own. It stays the draw target afterwards, so the next
    // BeginFrame has to bind the frame again.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glFlush();
    glEnable(GL_FRAMEBUFFER_SRGB);
}

void GraphicsDevice::Finish() const { glFinish(); }

std::size_t GraphicsDevice::GpuObjectCount() const { return GpuResource::LiveCount() + _meshes->Size(); }

std::string GraphicsDevice::TakeGlError() const {
    // Only this first flag is reported; the loop then drains at most 15 more, so that old errors
    // are not blamed on a later call.
    GLenum first = glGetError();
    // A context may hold several error flags, each call clearing one; a lost context may never stop.
    for (int flags = 1; first != GL_NO_ERROR && flags < 16 && glGetError() != GL_NO_ERROR;) ++flags;
    switch (first) {
        case GL_NO_ERROR:
            return {};
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "GL error " + std::to_string(first);
    }
}

std::vector<uint8_t> GraphicsDevice::ReadFrame() const {
    glm::ivec2 size = _frame->Size();
    size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> bottomUp(row * size.y);
    _frame->ReadBytes({0, 0}, size, bottomUp.data(), size.x);
    std::vector<uint8_t> topDown(bottomUp.size());
    // GL rows run from the bottom: with a height of 3, output row 0 comes from row 2, and row 2
    // from row 0.
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(&topDown[row * y], &bottomUp[row * (size.y - 1 - y)], row);
    }
    return topDown;
}

void GraphicsDevice::CapturePng(const std::filesystem::path& file) const {
    glm::ivec2 size = _frame->Size();
    WritePng(file, size.x, size.y, ReadFrame());
}

// Draws from the cache's GPU copy of the mesh. Reset makes the cache forget its copies, so the
// copy is looked up for each draw and not held.
void GraphicsDevice::DrawMesh(const Mesh& mesh, int submesh, const glm::mat4& model,
                              const glm::mat4& viewProjection, const Material& material,
                              const MaterialPropertyBlock* block) {
    gl::ViewUniforms view;
    view.ViewProjection = viewProjection;
    _drawer->Draw(_meshes->Get(mesh), mesh.GetSubMesh(submesh), model, view, material, block, gl::Pass::Flat);
}

void GraphicsDevice::DrawQuads(const QuadBatch& batch, const glm::mat4& viewProjection) {
    gl::ViewUniforms view;
    view.ViewProjection = viewProjection;
    // The batch's vertices pass through the device's one shared QuadStream, where DrawMesh uses a
    // cached copy.
    _drawer->DrawQuads(*_quads, batch.Vertices, batch.Model, view, batch.QuadMaterial, batch.Properties,
                       batch.Blend, gl::Pass::Flat);
}

}  // namespace tb::render
