/*
 * Records GPU commands as variant entries and replays them in order on the current device. The
 * recording methods only append to _commands, with DrawMesh also copying its index ranges into the
 * shared _ranges; Execute then passes each entry to Run, which picks the work by the entry's type.
 * Objects are held by weak references that are checked as their command runs, so an error can come
 * after earlier commands have already reached GL. Execute leaves the list as it is, ready to run
 * again until Clear.
 */
#include "engine/render/CommandBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/Drawer.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/MeshCache.h"

namespace tb::render {
namespace {

// Names the list's work in GPU debuggers, and closes the name again however the list ends.
class DebugGroup {
public:
    // The flag is kept so that the pop in the destructor matches the push here. The length of -1
    // tells GL that the name ends at its null character.
    DebugGroup(bool enabled, const std::string& name) : _enabled(enabled) {
        if (_enabled) glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 0, -1, name.c_str());
    }
    DebugGroup(const DebugGroup&) = delete;
    DebugGroup& operator=(const DebugGroup&) = delete;
    ~DebugGroup() {
        if (_enabled) glPopDebugGroup();
    }

private:
    bool _enabled;
};

// Nothing after the list runs scissored, however the list ends.
class ScissorOff {
public:
    ScissorOff() = default;
    ScissorOff(const ScissorOff&) = delete;
    ScissorOff& operator=(const ScissorOff&) = delete;
    ~ScissorOff() { glDisable(GL_SCISSOR_TEST); }
};

}  // namespace

void CommandBuffer::SetRenderTarget(RenderTexture& target) { _commands.emplace_back(SetTarget{&target}); }

void CommandBuffer::ClearRenderTarget(glm::vec4 color) { _commands.emplace_back(ClearTarget{color}); }

void CommandBuffer::DrawRenderer(const MeshRenderer& renderer, const Material& material, int submesh) {
    _commands.emplace_back(RendererDraw{&renderer, &material, submesh});
}

void CommandBuffer::DrawMesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material,
                             std::span<const SubMesh> ranges) {
    // The offset is read before the ranges are appended, so it marks where this draw's own begin:
    // with 3 stored and 2 passed, First is 3 and Count is 2. An offset stays valid when _ranges
    // grows and moves, where a pointer or span would not.
    _commands.emplace_back(RangesDraw{&mesh, &material, matrix, _ranges.size(), ranges.size()});
    _ranges.insert(_ranges.end(), ranges.begin(), ranges.end());
}

void CommandBuffer::EnableScissorRect(RectInt rect) { _commands.emplace_back(Scissor{true, rect}); }

void CommandBuffer::DisableScissorRect() { _commands.emplace_back(Scissor{false, {}}); }

void CommandBuffer::Blit(const Texture& source, RenderTexture& target) {
    _commands.emplace_back(BlitPass{&source, &target, {}, true});
}

void CommandBuffer::Blit(const Texture& source, RenderTexture& target, const Material& material) {
    _commands.emplace_back(BlitPass{&source, &target, &material, false});
}

void CommandBuffer::Execute() {
    DebugGroup group(GraphicsDevice::Current().HasDebugLabels(), _name);
    // Destroyed before the group, so the scissor test goes off while the list's name is still
    // open, also when Run throws.
    ScissorOff after;
    // A list starts unclipped, whatever the GL state was before it.
    glDisable(GL_SCISSOR_TEST);
    for (const Command& command : _commands) Run(command);
}

void CommandBuffer::Run(const Command& command) {
    GraphicsDevice& device = GraphicsDevice::Current();
    if (auto* set = std::get_if<SetTarget>(&command)) {
        if (!set->Target) Gone("render target");
        set->Target->Target().BindDraw();
    } else if (auto* clear = std::get_if<ClearTarget>(&command)) {
        // glClear obeys the colour mask, so a mask left by an earlier draw would keep some
        // channels from being cleared.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(clear->Color.r, clear->Color.g, clear->Color.b, clear->Color.a);
        glClear(GL_COLOR_BUFFER_BIT);
    } else if (auto* draw = std::get_if<RendererDraw>(&command)) {
        if (!draw->Renderer) Gone("renderer");
        if (!draw->With) Gone("material");
        const Mesh* mesh = draw->Renderer->GetMesh().get();
        // A living renderer without a mesh just draws nothing; only a destroyed one is an error.
        if (!mesh) return;
        device.Drawer().Draw(device.Meshes().Get(*mesh), mesh->GetSubMesh(draw->Submesh),
                             draw->Renderer->GetTransform().LocalToWorld(), gl::ViewUniforms{}, *draw->With,
                             nullptr, gl::Pass::Flat);
    } else if (auto* ranges = std::get_if<RangesDraw>(&command)) {
        if (!ranges->Source) Gone("mesh");
        if (!ranges->With) Gone("material");
        device.Drawer().Draw(device.Meshes().Get(*ranges->Source),
                             std::span(_ranges).subspan(ranges->First, ranges->Count), ranges->Matrix,
                             gl::ViewUniforms{}, *ranges->With, nullptr, gl::Pass::Flat);
    } else if (auto* scissor = std::get_if<Scissor>(&command)) {
        if (!scissor->On) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        // An empty rectangle lets nothing through.
        glScissor(scissor->Rect.X, scissor->Rect.Y, std::max(scissor->Rect.Width, 0),
                  std::max(scissor->Rect.Height, 0));
    } else if (auto* blit = std::get_if<BlitPass>(&command)) {
        if (!blit->Source) Gone("source texture");
        if (!blit->Target) Gone("render target");
        // An empty With can mean a plain copy or a material destroyed since recording. Copy tells
        // the two apart, so a lost material does not silently turn into a copy.
        if (!blit->Copy && !blit->With) Gone("material");
        device.Drawer().Blit(*blit->Source, blit->Target->Target(), blit->Copy ? nullptr : blit->With.Get());
    }
}

void CommandBuffer::Gone(const char* what) const {
    throw std::logic_error("command list '" + _name + "': a " + std::string(what) +
                           " it refers to was destroyed before it ran");
}

}  // namespace tb::render
