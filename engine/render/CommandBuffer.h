#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb::render {

class Material;
class MeshRenderer;
class RenderTexture;
class Texture;

// A list of GPU commands recorded now and run on Execute, in order. Clear empties the list and keeps
// its storage, so a list reused for every operation allocates nothing once it has grown. The list
// refers to what it draws without owning it; something destroyed before Execute is an error then.
class CommandBuffer {
public:
    explicit CommandBuffer(std::string name = {}) : _name(std::move(name)) {}

    // Shown by GPU debuggers around the list's work.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void SetRenderTarget(RenderTexture& target);
    void ClearRenderTarget(glm::vec4 color);
    // The renderer's mesh (one submesh) at the renderer's transform, in the bound target, with every
    // fragment drawn: no depth test, no face culling.
    void DrawRenderer(const MeshRenderer& renderer, const Material& material, int submesh = 0);
    // A plain copy of all of `source` into `target`, which becomes the bound target.
    void Blit(const Texture& source, RenderTexture& target);
    // `material` over all of `target`, with `source` as "_MainTex"; `target` becomes the bound target.
    void Blit(const Texture& source, RenderTexture& target, const Material& material);

    void Execute();
    void Clear() { _commands.clear(); }
    size_t Size() const { return _commands.size(); }

private:
    struct SetTarget {
        WeakRef<RenderTexture> Target;
    };
    struct ClearTarget {
        glm::vec4 Color;
    };
    struct DrawMesh {
        WeakRef<const MeshRenderer> Renderer;
        WeakRef<const Material> With;
        int Submesh;
    };
    struct BlitPass {
        WeakRef<const Texture> Source;
        WeakRef<RenderTexture> Target;
        WeakRef<const Material> With;  // empty: a plain copy
        bool Copy;
    };
    using Command = std::variant<SetTarget, ClearTarget, DrawMesh, BlitPass>;

    void Run(const Command& command);
    [[noreturn]] void Gone(const char* what) const;

    std::string _name;
    std::vector<Command> _commands;
};

}  // namespace tb::render
