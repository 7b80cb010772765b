#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>

#include "engine/core/Trackable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace tb::tween {

// One tween or sequence as the manager keeps it; game code holds Tween handles instead. A record's
// time line is its delay followed by its loops. It plays forwards only: the manager advances a free
// record by frame time, a sequence seeks its children to their local time.
class TweenRecord {
public:
    TweenRecord() = default;
    TweenRecord(const TweenRecord&) = delete;
    TweenRecord& operator=(const TweenRecord&) = delete;
    virtual ~TweenRecord() = default;

    // Book-keeping of the manager.
    void Prepare(uint32_t slot, int createdFrame, Ease ease);
    uint32_t SlotIndex() const { return _slot; }
    int CreatedFrame() const { return _createdFrame; }
    TweenRecord* Parent() const { return _parent; }
    void SetParent(TweenRecord* parent) { _parent = parent; }
    // Back to a blank record for reuse; drops every callback and accessor.
    virtual void Reset();
    virtual std::span<TweenRecord* const> Children() const { return {}; }

    virtual void SetEase(Ease ease) { _timing.Curve = ease; }
    virtual void SetLoops(int loops, LoopType type);
    void SetDelay(float seconds) { _timing.Delay = seconds; }
    void SetTarget(const Trackable& target);
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    void SetOnKill(std::function<void()> callback) { _onKill = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); }
    // The end value becomes the start and the current value the end; the value jumps to the start.
    virtual void ReverseFrom();

    const Trackable* Target() const { return _target; }
    bool TargetAlive() const { return !_target || !_targetLife.expired(); }
    int Loops() const { return _timing.Loops; }
    // One loop, without the delay.
    virtual double LoopDuration() const = 0;
    // Delay and every loop; infinite when looping forever.
    double Span() const;

    bool Killed() const { return _progress.Killed; }
    bool Started() const { return _progress.Started; }
    bool IsPlaying() const { return !_progress.Killed && !_progress.Paused && !_progress.Complete; }

    void Advance(float seconds);
    void SeekTo(double position);
    // Back to the beginning, the start values written again, without callbacks.
    void Rewind();
    void Restart();
    void SetPaused(bool paused);
    void CompleteNow();
    void Kill();
    // For a target that is gone: nothing is written and no callback runs any more.
    void KillSilently();

protected:
    // Sums of float frame times drift by a few ulps; times within a microsecond count as reached, so a
    // 1 s tween at 1/60 s frames ends on the 60th frame, like a 1 s task delay.
    static constexpr double kTimeTolerance = 1e-6;

    // First start, after the delay: where start values are read.
    virtual void Begin() {}
    // Shows the state at `time` seconds into loop `loop`.
    virtual void PlayTo(int loop, double time) = 0;
    // At the seam between two loops.
    virtual void BeginLoop() {}
    virtual void ApplyStart() {}

    float EasedProgress(int loop, double time) const;
    static void Invoke(const std::function<void()>& callback);

private:
    struct Timing {
        Ease Curve = Ease::OutQuad;
        int Loops = 1;
        LoopType Loop = LoopType::Restart;
        double Delay = 0;
    };
    struct Progress {
        double Position = 0;
        int Loop = 0;
        bool Started = false;
        bool Complete = false;
        bool Paused = false;
        bool Killed = false;
    };

    double Length() const;
    std::pair<int, double> Locate(double time, double length) const;
    void PlayLoopsTo(double time);
    void StartOnce();
    bool EnsureTarget();
    void Finish();

    uint32_t _slot = 0;
    int _createdFrame = 0;
    TweenRecord* _parent = nullptr;
    Timing _timing;
    Progress _progress;
    const Trackable* _target = nullptr;
    std::weak_ptr<const void> _targetLife;
    std::function<void()> _onComplete;
    std::function<void()> _onKill;
    std::function<void()> _onUpdate;
};

}  // namespace tb::tween
