#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/core/WeakRef.h"

namespace tb::render {
class Material;
class MeshRenderer;
}  // namespace tb::render

namespace tb::render::gl {

// What a list of renderers draws into a light's map, kept from one frame to the next so that a map
// drawn from the same list need not be drawn again: each one's mesh (alive, at its version), its
// matrix, and, where the pass runs the renderer's own vertex stage, its material and the
// versions of its values and its block (a vertex stage may move the mesh by them).
class CasterSet {
public:
    struct Caster {
        const MeshRenderer* Renderer = nullptr;  // identity only
        WeakRef<const Mesh> Shape;
        uint64_t ShapeVersion = 0;
        glm::mat4 Matrix{1};
        WeakRef<const Material> Look;
        uint64_t LookVersion = 0;
        uint64_t BlockVersion = 0;
        bool HasBlock = false;
    };

    explicit CasterSet(bool materialsCount) : _materialsCount(materialsCount) {}

    static Caster Of(const MeshRenderer& renderer);
    // Whether drawing `a` and `b` puts the same into a map.
    bool Same(const Caster& a, const Caster& b) const;

    bool Matches(std::span<MeshRenderer* const> renderers) const;
    void Assign(std::span<MeshRenderer* const> renderers);
    // Matches nothing until assigned again.
    void Forget();

    const std::vector<Caster>& Casters() const { return _casters; }

private:
    bool _materialsCount;
    bool _assigned = false;
    std::vector<Caster> _casters;
};

}  // namespace tb::render::gl
