#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/InplaceFunction.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/Trackable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace tb::tween {

class TweenRecord;

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

// Owns and plays the tweens of one world, in its update phase with scaled frame time: time scale 0
// holds every tween where it is. Free tweens play in the order they were made, so where several
// write one value the newest one's write stands. Records are pooled: a steady stream of tweens
// costs no allocation per frame once the pools have grown.
class TweenManager : public Subsystem, public Trackable {
public:
    explicit TweenManager(const Time& time);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager() override;

    // The manager of World::Current(), added to that world on first use (the engine's assembly adds it
    // after the task scheduler, so tweens update after tasks resume). Throws std::logic_error without a
    // world, or while the world tears its subsystems down.
    static TweenManager& Current();

    // The ease of every tween made from now on that names none.
    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    // Accessors of up to InplaceFunction's capacity each, kept in the pooled record.
    template <TweenValue T>
    Tween To(InplaceFunction<T()> getter, InplaceFunction<void(T)> setter, T end, float duration);
    Tween Punch(InplaceFunction<glm::vec3()> getter, InplaceFunction<void(glm::vec3)> setter, glm::vec3 punch,
                float duration, int vibrato, float elasticity);
    Sequence MakeSequence();

    // Tweens and sequence children aimed at `target`; see Tweens.
    void KillTweensOf(const Trackable& target, bool complete);
    bool IsTweening(const Trackable& target);

    // The tweens and sequences alive now, children of sequences included.
    std::size_t LiveCount() const { return _slots.size() - _freeSlots.size(); }

    // The live record behind a handle, or null.
    TweenRecord* Find(uint32_t slot, uint32_t generation) const;

    void OnUpdate() override;

private:
    struct Slot {
        std::unique_ptr<TweenRecord> Record;
        uint32_t Generation = 0;
    };

    template <class R>
    R& Acquire();
    uint32_t TakeSlot();
    Tween HandleOf(const TweenRecord& record);
    void AdvanceAll(float seconds);
    void Sweep();
    void Release(TweenRecord& record);
    template <class Fn>
    void ForEachLive(Fn&& fn);

    const Time& _time;
    Ease _defaultEase = Ease::OutQuad;
    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<uint32_t> _running;  // slots of free records, oldest first
    std::unordered_map<std::type_index, std::vector<std::unique_ptr<TweenRecord>>> _spare;
};

}  // namespace tb::tween
