/*
 * Records what a list of renderers would draw and tells whether a later list would draw the same.
 * Assign takes one snapshot per renderer through Of; Matches takes fresh snapshots the same way
 * and compares them with Same, place by place. Order therefore counts: the same renderers in
 * another order do not match.
 */
#include "engine/render/gl/CasterSet.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace tb::render::gl {

CasterSet::Caster CasterSet::Of(const MeshRenderer& renderer) {
    Caster caster;
    caster.Renderer = &renderer;
    caster.Shape = renderer.GetMesh().get();
    caster.ShapeVersion = renderer.GetMesh() ? renderer.GetMesh()->Version() : 0;
    caster.Matrix = renderer.GetTransform().LocalToWorld();
    caster.Look = renderer.SharedMaterial().get();
    caster.LookVersion = renderer.SharedMaterial() ? renderer.SharedMaterial()->Version() : 0;
    const PropertyValues* block = renderer.PropertyBlock();
    // Kept apart from the version so that a renderer without a block differs from one whose block
    // is at version 0.
    caster.HasBlock = block != nullptr;
    caster.BlockVersion = block ? block->Version() : 0;
    return caster;
}

bool CasterSet::Same(const Caster& a, const Caster& b) const {
    // A mesh or material that is gone matches nothing, even a new one made where it lived.
    bool shape = a.Shape.Get() && a.Shape.Get() == b.Shape.Get() && a.ShapeVersion == b.ShapeVersion;
    if (!shape || a.Renderer != b.Renderer || a.Matrix != b.Matrix) return false;
    if (!_materialsCount) return true;
    return a.Look.Get() && a.Look.Get() == b.Look.Get() && a.LookVersion == b.LookVersion &&
           a.HasBlock == b.HasBlock && a.BlockVersion == b.BlockVersion;
}

bool CasterSet::Matches(std::span<MeshRenderer* const> renderers) const {
    // Without the flag, an empty list would match a set that was never assigned, since both sizes
    // are 0.
    if (!_assigned || renderers.size() != _casters.size()) return false;
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (!Same(_casters[i], Of(*renderers[i]))) return false;
    }
    return true;
}

void CasterSet::Assign(std::span<MeshRenderer* const> renderers) {
    _casters.clear();
    for (MeshRenderer* renderer : renderers) _casters.push_back(Of(*renderer));
    _assigned = true;
}

void CasterSet::Forget() {
    _assigned = false;
    _casters.clear();
}

}  // namespace tb::render::gl
