/*
 * Tracks whether the renderer's material is shared or its own copy, and holds its optional
 * property overrides.
 */
#include "engine/render/MeshRenderer.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace tb::render {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    // Makes the next GetMaterial copy again, so edits made through it don't reach the material
    // just given.
    _ownsMaterial = false;
}

Material& MeshRenderer::GetMaterial() {
    if (!_material) throw std::logic_error("the renderer on '" + Name() + "' has no material to copy");
    if (!_ownsMaterial) {
        _material = std::make_shared<Material>(*_material);
        _ownsMaterial = true;
    }
    return *_material;
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
    if (block)
        _block = *block;
    else
        _block.reset();
}

int MeshRenderer::Layer() const { return GetGameObject().Layer(); }

}  // namespace tb::render
