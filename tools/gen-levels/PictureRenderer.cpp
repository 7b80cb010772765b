/*
 * Draws one picture at a time in a world that lives as long as the renderer. The constructor sets
 * up the headless device and the light once. Each Render call then fills the scene with the parts
 * and a camera, draws a single frame, reads it back and removes what it added.
 */
#include "PictureRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace levelgen {

PictureRenderer::PictureRenderer(glm::ivec2 frameSize) : _world(std::make_unique<tb::World>()) {
    auto& render = _world->AddSubsystem<tb::render::RenderSystem>(
        *_world, tb::render::GraphicsDevice::CreateHeadless(
                     frameSize, std::filesystem::path(TINTBALL_CONTENT_DIR) / "shaders"));
    // The game scene's light direction (GameTuning::Light), from the upper left of the picture.
    render.GetLighting().Direction = glm::normalize(glm::vec3(0.6f, -1, -0.1f));
}

// Defined here because the header only declares tb::World, and unique_ptr needs the full type to
// delete it.
PictureRenderer::~PictureRenderer() = default;

std::vector<uint8_t> PictureRenderer::Render(const std::vector<Part>& parts, const View& view) {
    tb::Scene& scene = _world->GetScene();
    // The parts and the camera all hang from this root, so destroying it clears the whole picture.
    tb::GameObject& root = scene.CreateObject("Picture");
    for (const Part& part : parts) {
        tb::GameObject& object = scene.CreateObject(part.Mesh->Name, &root.GetTransform());
        object.GetTransform().SetPosition(part.Position);
        // Each part gets its own material, so setting its colour leaves the other parts alone.
        auto material = std::make_shared<tb::render::Material>(tb::render::Shader::Find("lit"));
        material->SetColor("_BaseColor", part.Color);
        auto& renderer = object.AddComponent<tb::render::MeshRenderer>();
        renderer.SetMesh(part.Mesh);
        renderer.SetSharedMaterial(std::move(material));
    }
    tb::GameObject& eye = scene.CreateObject("Camera", &root.GetTransform());
    auto& camera = eye.AddComponent<tb::render::Camera>();
    camera.FieldOfView = view.FieldOfView;
    camera.BackgroundColor = view.Background;
    eye.GetTransform().SetPosition(view.Position);
    // Target must differ from Position, and the line between them must not run along Up, or no
    // single orientation follows.
    eye.GetTransform().SetRotation(tb::LookRotation(view.Target - view.Position, view.Up));

    auto& render = _world->GetSubsystem<tb::render::RenderSystem>();
    render.RenderFrame();
    std::vector<uint8_t> frame = render.Device().ReadFrame();
    // The next call draws in the same scene, so this picture's objects have to be gone before it
    // starts.
    scene.Destroy(root);
    scene.FlushDestroyed();
    return frame;
}

}  // namespace levelgen
