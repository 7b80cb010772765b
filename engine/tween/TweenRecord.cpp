#include "engine/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace tb::tween {

void TweenRecord::Prepare(uint32_t slot, int createdFrame, Ease ease) {
    _slot = slot;
    _createdFrame = createdFrame;
    _timing.Curve = ease;
}

void TweenRecord::Reset() {
    _parent = nullptr;
    _timing = {};
    _progress = {};
    _target = nullptr;
    _targetLife.reset();
    _onComplete = nullptr;
    _onKill = nullptr;
    _onUpdate = nullptr;
}

void TweenRecord::SetLoops(int loops, LoopType type) {
    if (loops == 0 || loops < -1) throw std::invalid_argument("loops must be -1 (forever) or at least 1");
    _timing.Loops = loops;
    _timing.Loop = type;
}

void TweenRecord::SetTarget(const Trackable& target) {
    _target = &target;
    _targetLife = target.LifeToken();
}

void TweenRecord::ReverseFrom() { throw std::invalid_argument("only value tweens take a from-value"); }

double TweenRecord::Span() const {
    if (_timing.Loops < 0) return std::numeric_limits<double>::infinity();
    return _timing.Delay + Length() * _timing.Loops;
}

double TweenRecord::Length() const { return std::max(0.0, LoopDuration()); }

void TweenRecord::Advance(float seconds) {
    if (_progress.Paused || _progress.Killed) return;
    double next = _progress.Position + seconds;
    SeekTo(next + kTimeTolerance >= Span() ? Span() : next);
}

void TweenRecord::SeekTo(double position) {
    if (!EnsureTarget()) return;
    _progress.Position = std::min(position, Span());
    double time = _progress.Position - _timing.Delay;
    if (time < -kTimeTolerance) return;
    time = std::max(time, 0.0);
    StartOnce();
    PlayLoopsTo(time);
    if (_progress.Killed) return;
    Invoke(_onUpdate);
    if (_timing.Loops > 0 && _progress.Position >= Span()) Finish();
}

void TweenRecord::StartOnce() {
    if (_progress.Started) return;
    _progress.Started = true;
    Begin();
}

// Finishes every loop passed on the way, so that a sequence fires all its callbacks even in one
// long frame.
void TweenRecord::PlayLoopsTo(double time) {
    double length = Length();
    auto [loop, loopTime] = Locate(time, length);
    while (_progress.Loop < loop) {
        PlayTo(_progress.Loop, length);
        if (_progress.Killed) return;
        ++_progress.Loop;
        BeginLoop();
    }
    PlayTo(loop, loopTime);
}

std::pair<int, double> TweenRecord::Locate(double time, double length) const {
    // A zero-length tween sits at its end; looping forever it stays in its loop rather than spin.
    if (length <= 0) return {_timing.Loops < 0 ? _progress.Loop : _timing.Loops - 1, 0.0};
    // Most frames stay in the loop of the last one; only a loop change needs the division.
    int loop = _progress.Loop;
    double loopTime = time - loop * length;
    if (loopTime < 0 || loopTime >= length) {
        loop = static_cast<int>(std::floor(time / length));
        loopTime = time - loop * length;
    }
    if (_timing.Loops > 0 && loop >= _timing.Loops) return {_timing.Loops - 1, length};
    return {loop, loopTime};
}

float TweenRecord::EasedProgress(int loop, double time) const {
    double length = Length();
    double progress = length > 0 ? time / length : 1.0;
    if (_timing.Loop == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
    return Evaluate(_timing.Curve, static_cast<float>(progress));
}

void TweenRecord::Rewind() {
    if (_progress.Started && EnsureTarget()) ApplyStart();
    _progress.Position = 0;
    _progress.Loop = 0;
    _progress.Complete = false;
}

void TweenRecord::Restart() {
    if (_parent || _progress.Killed) return;
    Rewind();
    _progress.Paused = false;
}

void TweenRecord::SetPaused(bool paused) {
    if (!_parent) _progress.Paused = paused;
}

void TweenRecord::CompleteNow() {
    if (_parent || !EnsureTarget()) return;
    if (_timing.Loops > 0) return SeekTo(Span());
    // Looping forever, the end is the end of the current loop.
    StartOnce();
    PlayTo(_progress.Loop, Length());
    Finish();
}

void TweenRecord::Finish() {
    if (_progress.Killed || _progress.Complete) return;
    _progress.Complete = true;
    Invoke(_onComplete);
    // A tween in a sequence stays until the sequence goes: a restart plays it again.
    if (!_parent) Kill();
}

void TweenRecord::Kill() {
    if (_progress.Killed) return;
    if (!TargetAlive()) return KillSilently();
    _progress.Killed = true;
    for (TweenRecord* child : Children()) child->Kill();
    Invoke(_onKill);
}

void TweenRecord::KillSilently() {
    _progress.Killed = true;
    for (TweenRecord* child : Children()) child->KillSilently();
}

bool TweenRecord::EnsureTarget() {
    if (!TargetAlive()) KillSilently();
    return !_progress.Killed;
}

void TweenRecord::Invoke(const std::function<void()>& callback) {
    if (!callback) return;
    // Like a component callback: a failing one is logged and the tweens go on.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween callback failed: ") + e.what());
    } catch (...) {
        Log::Error("Tween callback failed: unknown error");
    }
}

}  // namespace tb::tween
