#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/tween/TweenRecord.h"

namespace tb::tween {

// A time line of tweens and callbacks. Each child plays its own delay and loops from its start time;
// children that start at the same time keep the order they were added in, so the later one's writes
// win. A child reads its start values when the sequence first reaches it, so a child placed after
// another on the same value starts where that one ended. An entry that a callback adds earlier than the
// one playing is behind the play head in that frame: a callback there first fires in the next loop.
class SequenceRecord : public TweenRecord {
public:
    void Append(TweenRecord& child);
    // At the start of the tween added last.
    void Join(TweenRecord& child);
    void Insert(double time, TweenRecord& child);
    void AppendInterval(double seconds);
    // Moves everything later by `seconds`.
    void PrependInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double time, std::function<void()> callback);

    void SetEase(Ease ease) override;
    void SetLoops(int loops, LoopType type) override;
    double LoopDuration() const override;
    std::span<TweenRecord* const> Children() const override { return _children; }
    void Reset() override;

protected:
    void PlayTo(int loop, double time) override;
    void BeginLoop() override { ApplyStart(); }
    void ApplyStart() override;

private:
    struct Entry {
        double Start;
        TweenRecord* Child;  // null for a callback
        std::function<void()> Callback;
        std::uint64_t Serial = 0;  // in the order of adding; an entry keeps it wherever inserts move it
    };

    void Add(Entry entry);
    void Adopt(TweenRecord& child);
    void PlayChild(TweenRecord& child, double start, double from, double to);
    void Fire(size_t index);
    // Plays the entry at `index`; returns where it is afterwards, or the end when it has gone.
    size_t PlayEntry(size_t index, double from, double to);

    std::vector<Entry> _entries;  // by start time
    std::uint64_t _nextSerial = 0;
    std::vector<TweenRecord*> _children;
    double _length = 0;     // reached by intervals and callbacks
    double _lastStart = 0;  // of the tween added last, for Join
    double _cursor = -1;    // time shown last; below 0 before the first frame of a loop
};

}  // namespace tb::tween
