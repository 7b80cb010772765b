#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "engine/core/MeshShapes.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/GpuFixture.h"

namespace paint::test {

// Segments on a real headless GPU: flat grids in the XZ plane (facing up) whose texture coordinates
// cover a chosen rectangle of texture space.
class SegmentFixture : public tb::render::test::GpuFixture {
protected:
    static constexpr int kTexels = Paintable::TEXTURE_SIZE * Paintable::TEXTURE_SIZE;

    explicit SegmentFixture(glm::ivec2 frameSize = {kFrameWidth, kFrameHeight})
        : GpuFixture(frameSize),
          _paintableMaterial(std::make_shared<tb::render::Material>(tb::render::Shader::Find("segment"))) {}

    // `size` x `size` world units centred on `position`, `cells` x `cells` quads, texture coordinates
    // from uvMin to uvMax.
    static std::shared_ptr<tb::Mesh> Grid(float size, int cells, glm::vec2 uvMin, glm::vec2 uvMax) {
        return tb::MeshShapes::Plane(size, cells, uvMin, uvMax);
    }

    // A segment object with its renderer (the level's paintable material) and its Paintable.
    Paintable& AddSegment(const std::string& name, glm::vec3 position, std::shared_ptr<tb::Mesh> mesh) {
        auto& object = GetWorld().GetScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<tb::render::MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        renderer.SetSharedMaterial(_paintableMaterial);
        return object.AddComponent<Paintable>();
    }

    // A 2 x 2 segment whose texture coordinates cover the lower left quarter of texture space:
    // exactly 256 x 256 = 65,536 mask texels.
    Paintable& AddQuarterSegment(const std::string& name, glm::vec3 position = {0, 0, 0}) {
        return AddSegment(name, position, Grid(2, 4, {0, 0}, {0.5f, 0.5f}));
    }

    static int CountAlpha(const std::vector<uint8_t>& texels) {
        int count = 0;
        for (size_t i = 3; i < texels.size(); i += 4) count += texels[i] != 0;
        return count;
    }

    const std::shared_ptr<tb::render::Material>& PaintableMaterial() const { return _paintableMaterial; }

private:
    std::shared_ptr<tb::render::Material> _paintableMaterial;
};

}  // namespace paint::test
