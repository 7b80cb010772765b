/*
 * Forwards to the manager of the current world, looked up anew on each call, so a call throws
 * where TweenManager::Current() does; the Transform overloads go through the Trackable ones with
 * the transform's game object.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"

namespace tb::tween {

Sequence Tweens::MakeSequence() { return TweenManager::Current().MakeSequence(); }

void Tweens::KillTweensOf(const Trackable& target, bool complete) {
    TweenManager::Current().KillTweensOf(target, complete);
}

void Tweens::KillTweensOf(const Transform& transform, bool complete) {
    KillTweensOf(transform.GetGameObject(), complete);
}

bool Tweens::IsTweening(const Trackable& target) { return TweenManager::Current().IsTweening(target); }

bool Tweens::IsTweening(const Transform& transform) { return IsTweening(transform.GetGameObject()); }

}  // namespace tb::tween
