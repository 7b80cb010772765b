#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/task/Task.h"

class Paintable;

namespace Pomrel::Game {
class SignalBus;
}

namespace Pomrel::Scene {

// The board scene's stand-in for a level's segment set and its completion rules, until those exist:
// the current segment lies on the "Paintable" layer and the others on "NonPaintable"; its fill is
// polled once a second of game time, for as long as the segment set exists, and published; at 100 the segment counts as painted, is flooded
// with its colour and the next one becomes current, and after the last one the picture is complete.
// The signals are the game's own (SegmentFillPercentChanged, ImageFillPercentChanged, SegmentPainted,
// PaintableChanged, ImagePainted).
class BoardSegments : public tb::Component {
public:
    // The segments in painting order, each with a MeshRenderer and its colour set.
    explicit BoardSegments(std::vector<Paintable*> segments) : _segments(std::move(segments)) {}

    void Construct(Game::SignalBus& signalBus) { _signalBus = &signalBus; }

    Paintable& Current() const { return *_segments.at(_current); }
    int CurrentIndex() const { return _current; }
    int Count() const { return static_cast<int>(_segments.size()); }
    bool PictureComplete() const { return _complete; }
    // Announces the current segment as painted, floods it and moves on to the next one, or completes
    // the picture after the last; what a fill of 100 does, and the paint button. Nothing once complete.
    void NextPaintable();

    void Awake() override;
    void Start() override;

private:
    tb::task::Task<> PollFill();
    void Poll();
    void MakeCurrent(int index);

    std::vector<Paintable*> _segments;
    Game::SignalBus* _signalBus = nullptr;
    int _paintableLayer = -1;
    int _nonPaintableLayer = -1;
    int _current = 0;
    int _painted = 0;
    bool _complete = false;
};

}  // namespace Pomrel::Scene
