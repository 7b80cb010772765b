#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace tb::render {

class Material;

// Draws a mesh with a material at its object's transform, on its object's layer, while the component
// is enabled. The material it is given is shared (an asset); the first call of GetMaterial gives the
// renderer a private copy of the material it holds at that moment, and from then on it draws with
// that copy, until it is given a material again.
class MeshRenderer : public Component {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    // What the renderer draws with: the given material, or its own copy once it has made one.
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own material, copied on first access; a renderer without a material is an error.
    Material& GetMaterial();
    bool HasOwnMaterial() const { return _ownsMaterial; }

    // Values that override the material's for this renderer alone; null removes them.
    void SetPropertyBlock(const MaterialPropertyBlock* block);
    const MaterialPropertyBlock* PropertyBlock() const { return _block ? &*_block : nullptr; }

    int Layer() const;

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    std::optional<MaterialPropertyBlock> _block;
};

}  // namespace tb::render
