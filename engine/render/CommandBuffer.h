#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/core/RectInt.h"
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
    // Index ranges (whole triangles) of one mesh at `matrix`, drawn like DrawRenderer. The ranges are
    // copied into the list.
    void DrawMesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material,
                  std::span<const SubMesh> ranges);
    // From here to DisableScissorRect or the end of the list, draws, copies and clears change only
    // `rect` of their target (pixels from the lower left corner).
    void EnableScissorRect(RectInt rect);
    void DisableScissorRect();
    // A plain copy of all of `source` into `target`, which becomes the bound target.
    void Blit(const Texture& source, RenderTexture& target);
    // `material` over all of `target`, with `source` as "_MainTex"; `target` becomes the bound target.
    void Blit(const Texture& source, RenderTexture& target, const Material& material);

    void Execute();
    void Clear() {
        _commands.clear();
        _ranges.clear();
    }
    size_t Size() const { return _commands.size(); }

private:
    struct SetTarget {
        WeakRef<RenderTexture> Target;
    };
    struct ClearTarget {
        glm::vec4 Color;
    };
    struct RendererDraw {
        WeakRef<const MeshRenderer> Renderer;
        WeakRef<const Material> With;
        int Submesh;
    };
    struct RangesDraw {
        WeakRef<const Mesh> Source;
        WeakRef<const Material> With;
        glm::mat4 Matrix;
        size_t First;  // in _ranges
        size_t Count;
    };
    struct Scissor {
        bool On;
        RectInt Rect;
    };
    struct BlitPass {
        WeakRef<const Texture> Source;
        WeakRef<RenderTexture> Target;
        WeakRef<const Material> With;  // empty: a plain copy
        bool Copy;
    };
    using Command = std::variant<SetTarget, ClearTarget, RendererDraw, RangesDraw, Scissor, BlitPass>;

    void Run(const Command& command);
    [[noreturn]] void Gone(const char* what) const;

    std::string _name;
    std::vector<Command> _commands;
    std::vector<SubMesh> _ranges;
};

}  // namespace tb::render
