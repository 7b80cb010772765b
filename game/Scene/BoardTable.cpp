#include "Scene/BoardTable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MeshShapes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "Scene/RadialTexture.h"
#include "engine/render/Texture2D.h"

namespace Pomrel::Scene {
namespace {

constexpr int kPoolTexels = 64;

// White in the middle easing to Edge at the rim, and beyond it (the texture's edge is clamped).
std::shared_ptr<tb::render::Texture2D> PoolOfLight() {
    return RadialTexture(kPoolTexels, [](float r) {
        float t = std::clamp((r - 0.25f) / 0.75f, 0.0f, 1.0f);
        float shade = 1 - (1 - BoardTable::Edge) * t * t * (3 - 2 * t);
        return glm::vec4(shade, shade, shade, 1);
    });
}

}  // namespace

BoardTable::~BoardTable() = default;

void BoardTable::Awake() {
    _pool = PoolOfLight();
    auto material = std::make_shared<tb::render::Material>(tb::render::Shader::Find("lit"));
    material->SetColor("_BaseColor", _color);
    material->SetTexture("_MainTex", *_pool);
    // After everything that stands on it, which hides most of it.
    material->SetRenderQueue(tb::render::Material::kOpaqueQueue + 200);
    // The pool's texture spans 2 x Pool in the middle of the plane.
    float reach = Size / (4 * Pool);
    auto& renderer = GetGameObject().AddComponent<tb::render::MeshRenderer>();
    renderer.SetMesh(tb::MeshShapes::PlaneWithHole(Size, _hidden, glm::vec2(0.5f - reach), glm::vec2(0.5f + reach)));
    renderer.SetSharedMaterial(std::move(material));
}

}  // namespace Pomrel::Scene
