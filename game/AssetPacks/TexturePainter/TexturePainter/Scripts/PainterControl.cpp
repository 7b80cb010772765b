/*
 * Paints where the held pointer meets the scene and shows how much of the painter's texture is
 * opaque red. Awake readies the painter with its colour; each Update then casts a ray from the
 * camera through the pointer, paints at the texture coordinate it hits and measures again. A ray
 * that hits nothing leaves both paint and text as they were.
 */
#include "AssetPacks/TexturePainter/TexturePainter/Scripts/PainterControl.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"

void PainterControl::Awake() { _painter.Initialize(_color); }

void PainterControl::Update() {
    tb::World& world = GetScene().GetWorld();
    const tb::Pointer& pointer = world.GetPointer();
    if (!pointer.Held()) return;
    // Tested only once the pointer is held, so a scene without a camera runs until the first
    // press.
    if (!mainCam) throw std::logic_error("PainterControl has no camera");
    ray = mainCam->ScreenPointToRay(pointer.Position(), ScreenSize());
    using tb::physics::PhysicsWorld;
    auto hit = PhysicsWorld::Of(world).Raycast(ray.Origin, ray.Direction, PhysicsWorld::kInfinity,
                                               PhysicsWorld::kDefaultRaycastLayers);
    if (!hit) return;
    _painter.Paint(hit->TextureCoord);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    auto percent =
        static_cast<long>(std::nearbyint(_painter.histogramCreator.GetPercentOfColor({1, 0, 0, 1}, 1)));
    if (!percentageTxt) throw std::logic_error("PainterControl has no percentage text");
    percentageTxt->SetText("Color Percentage: " + std::to_string(percent) + "%");
}

void PainterControl::OnDestroy() { _painter.histogramCreator.OnDestroy(); }

// Asked of the device for every ray, so a changed frame size counts from the next one.
glm::vec2 PainterControl::ScreenSize() const {
    auto* render = GetScene().GetWorld().FindSubsystem<tb::render::RenderSystem>();
    if (!render) throw std::logic_error("PainterControl needs a render system for the screen size");
    return glm::vec2(render->Device().FrameSize());
}
