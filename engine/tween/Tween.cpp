/*
 * Resolves a weak handle and forwards each call to the record behind it. Record looks up slot and
 * generation every time, and Apply runs the given change only if that finds something. No record
 * pointer is kept in the handle, because the manager recycles records for later tweens.
 */
#include "engine/tween/Tween.h"

#include <stdexcept>
#include <utility>

#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueRecord.h"

namespace tb::tween {

Tween::Tween(TweenManager& manager, uint32_t slot, uint32_t generation)
    : _manager(manager), _slot(slot), _generation(generation) {}

TweenRecord* Tween::Record() const {
    TweenManager* manager = _manager.Get();
    TweenRecord* record = manager ? manager->Find(_slot, _generation) : nullptr;
    // Find rejects killed records but does not look at the target. This check makes the handle go
    // dead as soon as the target does, even if the record still sits in its slot.
    return record && record->TargetAlive() ? record : nullptr;
}

template <class Fn>
Tween& Tween::Apply(Fn&& fn) {
    if (TweenRecord* record = Record()) fn(*record);
    return *this;
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
    TweenRecord* record = Record();
    return record && record->IsPlaying();
}

float Tween::Duration() const {
    TweenRecord* record = Record();
    return record ? static_cast<float>(record->LoopDuration()) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    return Apply([&](TweenRecord& r) { r.SetEase(ease); });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    return Apply([&](TweenRecord& r) { r.SetLoops(loops, type); });
}

Tween& Tween::SetDelay(float seconds) {
    return Apply([&](TweenRecord& r) { r.SetDelay(seconds); });
}

Tween& Tween::SetTarget(const Trackable& target) {
    return Apply([&](TweenRecord& r) { r.SetTarget(target); });
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    return Apply([&](TweenRecord& r) { r.SetOnComplete(std::move(callback)); });
}

Tween& Tween::OnKill(std::function<void()> callback) {
    return Apply([&](TweenRecord& r) { r.SetOnKill(std::move(callback)); });
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    return Apply([&](TweenRecord& r) { r.SetOnUpdate(std::move(callback)); });
}

template <class T>
Tween& Tween::FromValue(T value) {
    return Apply([&](TweenRecord& r) {
        // The type must match exactly: a float on a vec3 tween throws, and so does any value on a
        // sequence. A punch accepts a vec3, since its record derives from ValueRecord<glm::vec3>.
        // On a dead handle the type is not checked.
        auto* typed = dynamic_cast<ValueRecord<T>*>(&r);
        if (!typed) throw std::invalid_argument("the from-value's type differs from the tween's value type");
        typed->SetFrom(value);
    });
}

Tween& Tween::From(float value) { return FromValue(value); }
Tween& Tween::From(glm::vec2 value) { return FromValue(value); }
Tween& Tween::From(glm::vec3 value) { return FromValue(value); }
Tween& Tween::From(glm::vec4 value) { return FromValue(value); }
Tween& Tween::From(glm::quat value) { return FromValue(value); }

Tween& Tween::From() {
    return Apply([](TweenRecord& r) { r.ReverseFrom(); });
}

void Tween::Play() {
    Apply([](TweenRecord& r) { r.SetPaused(false); });
}

void Tween::Pause() {
    Apply([](TweenRecord& r) { r.SetPaused(true); });
}

void Tween::Restart() {
    Apply([](TweenRecord& r) { r.Restart(); });
}

void Tween::Complete() {
    Apply([](TweenRecord& r) { r.CompleteNow(); });
}

void Tween::Kill(bool complete) {
    Apply([&](TweenRecord& r) {
        // Completing has to come before the kill, while the record still counts as live. The
        // reference stays usable in between because killed records are recycled only in the
        // manager's sweep.
        if (complete) r.CompleteNow();
        r.Kill();
    });
}

}  // namespace tb::tween
