/*
 * Keeps child tweens and callbacks sorted by start time and plays them by moving a cursor. PlayTo
 * walks the entries up to the new time, seeks the children and fires the callbacks that start
 * after the old cursor. ApplyStart rewinds the children and puts the cursor back, so that the next
 * loop plays everything again.
 */
#include "engine/tween/SequenceRecord.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tb::tween {

void SequenceRecord::Append(TweenRecord& child) { Insert(LoopDuration(), child); }

void SequenceRecord::Join(TweenRecord& child) { Insert(_lastStart, child); }

void SequenceRecord::Insert(double time, TweenRecord& child) {
    // Comes first because it throws on a child it refuses, which leaves the entries and the start
    // time for Join untouched.
    Adopt(child);
    _lastStart = time;
    Add({time, &child, {}});
}

// With children ending at 2 and an interval of 0.5, the length becomes 2.5 and the next Append
// starts there.
void SequenceRecord::AppendInterval(double seconds) { _length = LoopDuration() + seconds; }

void SequenceRecord::PrependInterval(double seconds) {
    // Every entry moves by the same amount, so the list stays sorted.
    for (Entry& entry : _entries) entry.Start += seconds;
    _length += seconds;
    _lastStart += seconds;
}

void SequenceRecord::AppendCallback(std::function<void()> callback) {
    InsertCallback(LoopDuration(), std::move(callback));
}

void SequenceRecord::InsertCallback(double time, std::function<void()> callback) {
    _length = std::max(_length, time);
    Add({time, nullptr, std::move(callback)});
}

void SequenceRecord::SetEase(Ease) {
    throw std::invalid_argument("a sequence has no ease of its own; ease the tweens in it");
}

void SequenceRecord::SetLoops(int loops, LoopType type) {
    if (type == LoopType::Yoyo) throw std::invalid_argument("sequences loop by restarting only");
    TweenRecord::SetLoops(loops, type);
}

double SequenceRecord::LoopDuration() const {
    double end = _length;
    // Spans are read afresh on each call and not stored, so the result follows the children as
    // they are now.
    for (const Entry& entry : _entries) {
        if (entry.Child) end = std::max(end, entry.Start + entry.Child->Span());
    }
    return end;
}

void SequenceRecord::Reset() {
    TweenRecord::Reset();
    _entries.clear();
    _children.clear();
    _length = 0;
    _lastStart = 0;
    _cursor = -1;
    _nextSerial = 0;
}

void SequenceRecord::Add(Entry entry) {
    entry.Serial = _nextSerial++;
    // upper_bound finds the place after equal starts: a new entry at 1 among starts 0, 1, 2 goes
    // between 1 and 2, behind the one already there.
    auto at = std::upper_bound(_entries.begin(), _entries.end(), entry.Start,
                               [](double start, const Entry& other) { return start < other.Start; });
    _entries.insert(at, std::move(entry));
}

void SequenceRecord::Adopt(TweenRecord& child) {
    if (child.Parent()) throw std::invalid_argument("the tween is already part of a sequence");
    // Climbs from this sequence through those around it, which also catches an outer sequence
    // being added to one nested inside it.
    for (const TweenRecord* outer = this; outer; outer = outer->Parent()) {
        if (outer == &child) throw std::invalid_argument("a sequence cannot contain itself");
    }
    if (child.Loops() < 0)
        throw std::invalid_argument("a tween that loops forever cannot be part of a sequence");
    child.SetParent(this);
    _children.push_back(&child);
}

void SequenceRecord::PlayTo(int, double time) {
    double from = _cursor;
    // The tolerance lets an entry that starts a rounding error past `time` still play now.
    double to = time + kTimeTolerance;
    // Moved before the walk, so that if a callback leads to ApplyStart, the -1 set there is not
    // overwritten afterwards.
    _cursor = to;
    for (size_t i = 0; i < _entries.size() && !Killed() && _entries[i].Start <= to; ++i) {
        i = PlayEntry(i, from, to);
    }
}

size_t SequenceRecord::PlayEntry(size_t index, double from, double to) {
    const Entry& entry = _entries[index];
    // Copied before playing, since a callback that adds entries may reallocate the vector and
    // leave `entry` dangling.
    const std::uint64_t serial = entry.Serial;
    const size_t count = _entries.size();
    if (entry.Child) {
        PlayChild(*entry.Child, entry.Start, from, to);
    } else if (entry.Start > from) {
        Fire(index);
    }
    if (_entries.size() == count) return index;
    // A callback added entries: the walk goes on after this one, wherever they moved it, so that one
    // added before it does not bring it round again.
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Serial == serial; });
    return it == _entries.end() ? _entries.size() : static_cast<size_t>(it - _entries.begin());
}

void SequenceRecord::PlayChild(TweenRecord& child, double start, double from, double to) {
    double span = child.Span();
    if (child.Killed() || from >= start + span) return;  // dropped, or already finished
    // For a child with start 1 and span 2, a play head at 2.5 seeks to 1.5, and one at 4 seeks to
    // 2, its end.
    child.SeekTo(std::min(to - start, span));
}

void SequenceRecord::Fire(size_t index) {
    // A copy: the callback may add to this sequence and so move the entries.
    std::function<void()> callback = _entries[index].Callback;
    Invoke(callback);
}

void SequenceRecord::ApplyStart() {
    // Latest first, so that where children share a value the earliest one's start is left standing.
    for (size_t i = _entries.size(); i-- > 0;) {
        TweenRecord* child = _entries[i].Child;
        if (child && !child->Killed()) child->Rewind();
    }
    _cursor = -1;
}

}  // namespace tb::tween
