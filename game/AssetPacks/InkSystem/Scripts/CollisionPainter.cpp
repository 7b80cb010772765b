/*
 * Turns a lasting collision into paint strokes on the other object, if that object has a
 * Paintable.
 */
#include "AssetPacks/InkSystem/Scripts/CollisionPainter.h"

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "engine/core/GameObject.h"

void CollisionPainter::OnCollisionStay(const tb::Collision& collision) {
    Paintable* surface = collision.Other ? collision.Other->GetComponent<Paintable>() : nullptr;
    // The contact list must be checked first, as `front()` on an empty one is undefined.
    if (!surface || collision.Contacts.empty()) return;
    PaintManager::instance().paint(*surface, collision.Contacts.front().Point, radius, hardness, strength, paintColor);
}
