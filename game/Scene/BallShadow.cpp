/*
 * Draws a blob shadow as a flat textured square that is moved, scaled and faded each frame to suit
 * the ball's height. Awake must run first: it stores the light direction and creates the texture,
 * material and renderer that LateUpdate then adjusts.
 */
#include "Scene/BallShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MeshShapes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyToID.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "Scene/RadialTexture.h"
#include "engine/render/Texture2D.h"

namespace Pomrel::Scene {
namespace {

constexpr int kTexels = 64;
constexpr glm::vec4 kShade{0.30f, 0.22f, 0.40f, 0.6f};

// White with an alpha that falls smoothly from the middle to nothing at the rim.
std::shared_ptr<tb::render::Texture2D> SoftDisc() {
    return RadialTexture(kTexels, [](float r) {
        // The clamp keeps anything past the rim clear: at r = 1.4 an unclamped t of -0.4 would
        // give an alpha of about 0.61. Inside, r = 0.5 gives 0.5.
        float t = std::clamp(1 - r, 0.0f, 1.0f);
        return glm::vec4(1, 1, 1, t * t * (3 - 2 * t));
    });
}

}  // namespace

BallShadow::BallShadow(tb::render::MeshRenderer& ball, float diameter)
    : _ball(ball), _diameter(diameter), _baseColorID(tb::render::PropertyToID("_BaseColor")) {}

BallShadow::~BallShadow() = default;

void BallShadow::Awake() {
    // Read once, so a later change of light does not move the shadow. Its y must not be zero, as
    // LateUpdate divides by it.
    _light = glm::normalize(GetScene().GetWorld().GetSubsystem<tb::render::RenderSystem>().GetLighting().Direction);
    _texture = SoftDisc();
    _material = std::make_shared<tb::render::Material>(tb::render::Shader::Find("lit"));
    _material->SetTexture("_MainTex", *_texture);
    _material->SetColor(_baseColorID, kShade);
    _material->SetRenderQueue(tb::render::Material::kTransparentQueue);
    _renderer = &GetGameObject().AddComponent<tb::render::MeshRenderer>();
    // One unit wide, so the local scale is directly the shadow's width.
    _renderer->SetMesh(tb::MeshShapes::Plane(1, 1));
    _renderer->SetSharedMaterial(_material);
}

void BallShadow::LateUpdate() {
    tb::render::MeshRenderer* shown = _ball.Get();
    // A destroyed ball counts as hidden; the return below also guarantees that `shown` is not null
    // from there on.
    _renderer->SetEnabled(shown && shown->Enabled());
    if (!_renderer->Enabled()) return;
    glm::vec3 ball = shown->GetTransform().Position();
    // 0 on the board, 1 from FadeHeight up: a ball at y = 3 gives 0.5, hence a width of 1.5
    // diameters and an alpha of 0.3.
    float lift = std::clamp(ball.y / FadeHeight, 0.0f, 1.0f);
    // Where the light through the ball's centre meets the board: beside the ball, not only under it.
    GetTransform().SetPosition(ball + _light * ((Height - ball.y) / _light.y));
    GetTransform().SetLocalScale(glm::vec3(_diameter * (1.2f + 0.6f * lift)));
    _material->SetColor(_baseColorID, {kShade.r, kShade.g, kShade.b, kShade.a * (1 - lift)});
}

}  // namespace Pomrel::Scene
