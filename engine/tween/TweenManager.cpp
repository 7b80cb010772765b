/*
 * Owns the tween records in numbered slots and plays them once per update. Acquire takes a spare
 * or new record, gives it a slot and lists that slot in _running; handles carry the slot with its
 * generation, and Find turns them away once the generation has moved on. OnUpdate advances the
 * listed records and then sweeps. A kill only marks a record; Sweep later resets it, keeps it as a
 * spare and frees its slot.
 */
#include "engine/tween/TweenManager.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/PunchRecord.h"
#include "engine/tween/SequenceRecord.h"
#include "engine/tween/ValueRecord.h"

namespace tb::tween {

TweenManager::TweenManager(const Time& time) : _time(time) {}

TweenManager::~TweenManager() = default;

// Creates the world's manager on first use, so a world needs no setup before its first tween.
TweenManager& TweenManager::Current() {
    World* world = World::TryCurrent();
    if (!world) throw std::logic_error("a tween is made, but there is no world");
    if (TweenManager* manager = world->FindSubsystem<TweenManager>()) return *manager;
    // A world tearing its subsystems down no longer lists a manager it destroyed, and refuses a new one.
    return world->AddSubsystem<TweenManager>(world->GetTime());
}

template <TweenValue T>
Tween TweenManager::To(InplaceFunction<T()> getter, InplaceFunction<void(T)> setter, T end, float duration) {
    auto& record = Acquire<ValueRecord<T>>();
    record.Setup(std::move(getter), std::move(setter), end, duration);
    return HandleOf(record);
}

// The template's body is visible only in this file, so other files can link to just these value
// types. A further type needs its own line here.
template Tween TweenManager::To(InplaceFunction<float()>, InplaceFunction<void(float)>, float, float);
template Tween TweenManager::To(InplaceFunction<glm::vec2()>, InplaceFunction<void(glm::vec2)>, glm::vec2, float);
template Tween TweenManager::To(InplaceFunction<glm::vec3()>, InplaceFunction<void(glm::vec3)>, glm::vec3, float);
template Tween TweenManager::To(InplaceFunction<glm::vec4()>, InplaceFunction<void(glm::vec4)>, glm::vec4, float);
template Tween TweenManager::To(InplaceFunction<glm::quat()>, InplaceFunction<void(glm::quat)>, glm::quat, float);

Tween TweenManager::Punch(InplaceFunction<glm::vec3()> getter, InplaceFunction<void(glm::vec3)> setter,
                          glm::vec3 punch, float duration, int vibrato, float elasticity) {
    auto& record = Acquire<PunchRecord>();
    record.Setup(std::move(getter), std::move(setter), punch, duration);
    record.SetShape(vibrato, elasticity);
    return HandleOf(record);
}

Sequence TweenManager::MakeSequence() { return Sequence(HandleOf(Acquire<SequenceRecord>())); }

template <class R>
R& TweenManager::Acquire() {
    // Spares are kept by concrete type, which is what makes the static_cast below valid.
    auto& spare = _spare[typeid(R)];
    std::unique_ptr<TweenRecord> record;
    if (spare.empty()) {
        record = std::make_unique<R>();
    } else {
        record = std::move(spare.back());
        spare.pop_back();
    }
    uint32_t slot = TakeSlot();
    // The frame number stored here is what makes AdvanceAll pass over the tween until the next
    // frame.
    record->Prepare(slot, _time.FrameCount(), _defaultEase);
    R& typed = static_cast<R&>(*record);
    // Moves only the pointer; the record stays where it is, so `typed` remains valid.
    _slots[slot].Record = std::move(record);
    _running.push_back(slot);
    return typed;
}

uint32_t TweenManager::TakeSlot() {
    if (_freeSlots.empty()) {
        _slots.emplace_back();
        return static_cast<uint32_t>(_slots.size() - 1);
    }
    // Release has already raised this slot's generation, so handles to its former tween do not
    // reach the new one.
    uint32_t slot = _freeSlots.back();
    _freeSlots.pop_back();
    return slot;
}

Tween TweenManager::HandleOf(const TweenRecord& record) {
    uint32_t slot = record.SlotIndex();
    return Tween(*this, slot, _slots[slot].Generation);
}

TweenRecord* TweenManager::Find(uint32_t slot, uint32_t generation) const {
    if (slot >= _slots.size()) return nullptr;
    const Slot& entry = _slots[slot];
    // A killed record counts as gone at once, even though it keeps its slot until the next sweep.
    if (entry.Generation != generation || !entry.Record || entry.Record->Killed()) return nullptr;
    return entry.Record.get();
}

void TweenManager::OnUpdate() {
    float seconds = _time.DeltaTime();
    // With no time passed nothing advances, but killed tweens are still swept.
    if (seconds > 0) AdvanceAll(seconds);
    Sweep();
}

void TweenManager::AdvanceAll(float seconds) {
    const int frame = _time.FrameCount();
    // Callbacks may make tweens (appended here, first played next frame) or kill any; records are
    // freed only in Sweep, so every slot listed stays valid through the loop.
    for (size_t i = 0; i < _running.size(); ++i) {
        // Looked up by index in every round, because a callback that makes a tween may reallocate
        // both vectors.
        TweenRecord& record = *_slots[_running[i]].Record;
        if (record.Parent() || record.CreatedFrame() == frame) continue;
        // Caught per record, so one failing tween does not keep the rest from playing this frame.
        try {
            record.Advance(seconds);
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween failed and was killed: ") + e.what());
            record.KillSilently();
        }
    }
}

void TweenManager::Sweep() {
    std::erase_if(_running, [this](uint32_t slot) {
        TweenRecord* record = _slots[slot].Record.get();
        if (!record) return true;           // freed with its sequence earlier in this sweep
        // Asked before Killed: a child dropped from its sequence must stay allocated while the
        // sequence still points to it. Release frees it along with the sequence.
        if (record->Parent()) return true;  // played by its sequence from now on
        if (!record->Killed()) return false;
        Release(*record);
        return true;
    });
}

void TweenManager::Release(TweenRecord& record) {
    // Children go first, because Reset clears the sequence's list of them.
    for (TweenRecord* child : record.Children()) Release(*child);
    uint32_t slot = record.SlotIndex();
    // Gives the dynamic type, so a record returns to the same list that Acquire takes it from.
    std::type_index kind = typeid(record);
    record.Reset();
    _spare[kind].push_back(std::move(_slots[slot].Record));
    // Makes old handles stale: if slot 3 had generation 5, a handle holding 3 and 5 no longer
    // matches once this is 6.
    ++_slots[slot].Generation;
    _freeSlots.push_back(slot);
}

template <class Fn>
void TweenManager::ForEachLive(Fn&& fn) {
    // A lambda cannot name itself, so it receives itself as `self` to go down into nested
    // sequences.
    auto visit = [&fn](auto& self, TweenRecord& record) -> void {
        if (record.Killed()) return;
        fn(record);
        for (TweenRecord* child : record.Children()) self(self, *child);
    };
    // Tweens made by callbacks on the way are not visited.
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& record = *_slots[_running[i]].Record;
        // Children may still be listed here until the next sweep; skipping them keeps them from
        // being visited twice, as their sequence leads to them.
        if (!record.Parent()) visit(visit, record);
    }
}

void TweenManager::KillTweensOf(const Trackable& target, bool complete) {
    ForEachLive([&](TweenRecord& record) {
        // The address alone is not enough, since a new object may occupy the place of a destroyed
        // target.
        if (record.Target() != &target || !record.TargetAlive()) return;
        // Must come before Kill, so that the tween reaches its end value while it is still live.
        if (complete) record.CompleteNow();
        record.Kill();
    });
}

bool TweenManager::IsTweening(const Trackable& target) {
    bool found = false;
    // Tweens inside sequences count too, and the walk goes on after a match without losing it.
    ForEachLive(
        [&](TweenRecord& record) { found = found || (record.Target() == &target && record.TargetAlive()); });
    return found;
}

}  // namespace tb::tween
