#include "Scene/BoardBuilder.h"

#include <memory>

#include "Scene/BoardLayers.h"
#include "Scene/BoardPalette.h"
#include "Scene/BoardTable.h"
#include "Scene/TrayMesh.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace Pomrel::Scene {
namespace {

constexpr float kTrayDepth = 0.5f;
constexpr float kTrayTop = -0.02f;  // just under the picture, so the two never fight over depth
constexpr float kWallHeight = 3;
constexpr float kTrayCorner = 0.45f;

glm::vec2 TrayHalfSize() {
    return {BoardBuilder::HalfWidth + BoardBuilder::Rim, BoardBuilder::HalfDepth + BoardBuilder::Rim};
}

}  // namespace

void BoardBuilder::Build(tb::GameObject& board) {
    AddTray(board);
    AddBounds(board);
    tb::GameObject& table = board.CreateChild("Table");
    table.GetTransform().SetLocalPosition({0, kTrayTop - kTrayDepth, 0});
    // The tray stands on the table with walls down to it: within its rounded corners it hides the table.
    table.AddComponent<BoardTable>(BoardPalette::Table, TrayHalfSize() - kTrayCorner);
}

void BoardBuilder::AddTray(tb::GameObject& board) {
    tb::GameObject& tray = board.CreateChild("Tray");
    tray.SetLayer(BoardLayers::Ground);
    glm::vec2 half = TrayHalfSize();
    tray.GetTransform().SetLocalPosition({0, kTrayTop, 0});
    auto& renderer = tray.AddComponent<tb::render::MeshRenderer>();
    renderer.SetMesh(TrayMesh::Build({.HalfSize = half, .Depth = kTrayDepth, .Corner = kTrayCorner, .Rounding = 0.12f}));
    auto material = std::make_shared<tb::render::Material>(tb::render::Shader::Find("lit"));
    material->SetColor("_BaseColor", BoardPalette::Tray);
    // After the picture that covers most of it, so that the depth test spares the pixels it would shade
    // in vain (software GL pays for each).
    material->SetRenderQueue(tb::render::Material::kOpaqueQueue + 100);
    renderer.SetSharedMaterial(std::move(material));
    // The ball rolls on a plain box: the rounded rim lies outside the bounds it keeps to.
    tb::GameObject& ground = tray.CreateChild("TrayBody");
    ground.SetLayer(BoardLayers::Ground);
    ground.GetTransform().SetLocalPosition({0, -kTrayDepth / 2, 0});
    ground.AddComponent<tb::physics::BoxCollider>(glm::vec3(2 * half.x, kTrayDepth, 2 * half.y));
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
