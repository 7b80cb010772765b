#include "Scene/BoardBuilder.h"

#include <memory>

#include "Scene/BoardLayers.h"
#include "Scene/BoardPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshShapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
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

void BoardBuilder::Build(tb::GameObject& board) {
    AddTray(board);
    AddBounds(board);
}

void BoardBuilder::AddTray(tb::GameObject& board) {
    tb::GameObject& tray = board.CreateChild("Tray");
    tray.SetLayer(BoardLayers::Ground);
    glm::vec3 size(2 * (HalfWidth + kRim), kTrayDepth, 2 * (HalfDepth + kRim));
    tray.GetTransform().SetLocalPosition({0, kTrayTop - kTrayDepth / 2, 0});
    auto& renderer = tray.AddComponent<tb::render::MeshRenderer>();
    renderer.SetMesh(tb::MeshShapes::Box(size));
    renderer.SetSharedMaterial(Look("lit", BoardPalette::Tray));
    tray.AddComponent<tb::physics::BoxCollider>(size);
}

void BoardBuilder::AddBounds(tb::GameObject& board) {
    const float w = HalfWidth, d = HalfDepth;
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
