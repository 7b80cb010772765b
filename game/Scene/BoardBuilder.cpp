#include "Scene/BoardBuilder.h"

#include <memory>
#include <string>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "Scene/BoardLayers.h"
#include "Scene/BoardPalette.h"
#include "Scene/BoardPicture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshShapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Pomrel::Scene {
namespace {

constexpr float kRim = 0.35f;
constexpr float kTrayDepth = 0.5f;
constexpr float kTrayTop = -0.02f;  // just under the picture, so the two never fight over depth
constexpr float kWallHeight = 3;

std::shared_ptr<tb::render::Material> Look(const char* shader, glm::vec4 color) {
    auto material = std::make_shared<tb::render::Material>(tb::render::Shader::Find(shader));
    material->SetColor("_BaseColor", color);
    return material;
}

}  // namespace

std::vector<Paintable*> BoardBuilder::Build(tb::GameObject& board) {
    AddTray(board);
    std::vector<Paintable*> segments;
    for (int i = 0; i < BoardPicture::SegmentCount; ++i) segments.push_back(&AddSegment(board, i));
    AddBounds(board);
    return segments;
}

void BoardBuilder::AddTray(tb::GameObject& board) {
    tb::GameObject& tray = board.CreateChild("Tray");
    tray.SetLayer(BoardLayers::Ground);
    glm::vec3 size(2 * (BoardPicture::HalfWidth + kRim), kTrayDepth, 2 * (BoardPicture::HalfDepth + kRim));
    tray.GetTransform().SetLocalPosition({0, kTrayTop - kTrayDepth / 2, 0});
    auto& renderer = tray.AddComponent<tb::render::MeshRenderer>();
    renderer.SetMesh(tb::MeshShapes::Box(size));
    renderer.SetSharedMaterial(Look("lit", BoardPalette::Tray));
    tray.AddComponent<tb::physics::BoxCollider>(size);
}

Paintable& BoardBuilder::AddSegment(tb::GameObject& board, int index) {
    tb::GameObject& object = board.CreateChild("Segment" + std::to_string(index));
    object.SetLayer(BoardLayers::NonPaintable);
    std::shared_ptr<tb::Mesh> mesh = BoardPicture::SegmentMesh(index);
    glm::vec4 color = BoardPalette::Segments.at(index);
    auto& renderer = object.AddComponent<tb::render::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(Look("segment", glm::mix(BoardPalette::Paper, color, BoardPalette::PaperTint)));
    object.AddComponent<tb::physics::MeshCollider>(mesh);
    auto& segment = object.AddComponent<Paintable>();
    segment.color = color;
    segment.maxPercent = BoardPicture::TextureCoverage(*mesh) * 100 * CoverageToCount;
    tb::GameObject& spawn = object.CreateChild("Spawn");
    spawn.GetTransform().SetLocalPosition(BoardPicture::SpawnPoint(index));
    segment.SetSpawnPosition(&spawn.GetTransform());
    return segment;
}

void BoardBuilder::AddBounds(tb::GameObject& board) {
    const float w = BoardPicture::HalfWidth, d = BoardPicture::HalfDepth;
    struct Wall {
        glm::vec3 Centre;
        glm::vec3 Size;
    };
    const Wall walls[] = {
        {{-w - 0.5f, kWallHeight / 2, 0}, {1, kWallHeight, 2 * d + 2}},
        {{w + 0.5f, kWallHeight / 2, 0}, {1, kWallHeight, 2 * d + 2}},
        {{0, kWallHeight / 2, -d - 0.5f}, {2 * w + 2, kWallHeight, 1}},
        {{0, kWallHeight / 2, d + 0.5f}, {2 * w + 2, kWallHeight, 1}},
    };
    for (const Wall& wall : walls) {
        tb::GameObject& bound = board.CreateChild("Bound");
        bound.SetLayer(BoardLayers::Bounds);
        bound.GetTransform().SetLocalPosition(wall.Centre);
        bound.AddComponent<tb::physics::BoxCollider>(wall.Size);
    }
}

}  // namespace Pomrel::Scene
