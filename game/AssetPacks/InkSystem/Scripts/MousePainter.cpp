/*
 * Casts a ray from the camera through the pointer and paints the surface it hits. Each update
 * checks the camera and the button before any ray is cast, then moves this object to the hit, and
 * only then looks for something to paint.
 */
#include "AssetPacks/InkSystem/Scripts/MousePainter.h"

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "engine/core/Log.h"
#include "engine/core/Pointer.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"

void MousePainter::Update() {
    tb::render::Camera* camera = cam.Get();
    if (!camera || !Triggered()) return;
    tb::World& world = GetScene().GetWorld();
    tb::Ray ray = camera->ScreenPointToRay(world.GetPointer().Position(), ScreenSize());
    auto hit = tb::physics::PhysicsWorld::Of(world).Raycast(ray.Origin, ray.Direction, kReach);
    if (!hit) return;
    // The red line from the ray's origin to the hit is a development view's; this build has none.
    GetTransform().SetPosition(hit->Point);
    Paintable* surface = hit->Collider->GetGameObject().GetComponent<Paintable>();
    // The object has already moved by now, so it follows the pointer over unpaintable colliders
    // too.
    if (!surface) return;
    tb::Log::Info(surface->Name());
    PaintManager::instance().paint(*surface, hit->Point, radius, hardness, strength, paintColor);
}

bool MousePainter::Triggered() const {
    const tb::Pointer& pointer = GetScene().GetWorld().GetPointer();
    // A held button gives a stroke on every update, a single click just one per press.
    return mouseSingleClick ? pointer.PressedThisFrame() : pointer.Held();
}

glm::vec2 MousePainter::ScreenSize() const {
    auto* render = GetScene().GetWorld().FindSubsystem<tb::render::RenderSystem>();
    // Without a render subsystem the size falls back to 1 by 1 rather than zero.
    return render ? glm::vec2(render->Device().FrameSize()) : glm::vec2(1);
}
