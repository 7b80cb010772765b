/*
 * Drives painting from segment to segment. Start makes the first segment current and launches the
 * poll; a full segment, or a call from outside, goes through NextPaintable, which announces,
 * floods and advances. Signals are raised in the middle of these steps, so their order decides
 * what listeners see in Current and PictureComplete.
 */
#include "Scene/BoardSegments.h"

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Game/EventBusEvents/ImageFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/ImagePainted.h"
#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentPainted.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "engine/core/World.h"
#include "engine/task/StartTask.h"
#include "engine/task/Wait.h"

namespace Pomrel::Scene {

void BoardSegments::Awake() {
    tb::Layers& layers = GetScene().GetWorld().GetLayers();
    _paintableLayer = layers.NameToLayer("Paintable");
    _nonPaintableLayer = layers.NameToLayer("NonPaintable");
}

// Relies on Awake's layer lookups and on at least one segment, as Current throws on an empty list.
void BoardSegments::Start() {
    for (Paintable* segment : _segments) segment->GetGameObject().SetLayer(_nonPaintableLayer);
    MakeCurrent(0);
    Game::PaintableChanged changed;
    changed.CurrPaintable = &Current();
    _signalBus->Raise(changed);
    tb::task::StartTask(*this, PollFill()).Forget();
}

tb::task::Task<> BoardSegments::PollFill() {
    while (!_complete) {
        co_await tb::task::DelayMs(1000);
        Poll();
    }
}

void BoardSegments::Poll() {
    float fill = Current().GetFillPercent();
    Game::SegmentFillPercentChanged segmentFill;
    segmentFill.FillPercent = fill;
    _signalBus->Raise(segmentFill);
    if (fill != 0) {
        float share = 100.0f / Count();
        Game::ImageFillPercentChanged imageFill;
        // With three segments, one painted and the current one at 50, this gives 16.7 + 33.3 = 50.
        imageFill.FillPercent = share / 100 * fill + share * _painted;
        _signalBus->Raise(imageFill);
    }
    if (fill >= 100) NextPaintable();
}

void BoardSegments::MakeCurrent(int index) {
    _current = index;
    Current().GetGameObject().SetLayer(_paintableLayer);
    Current().Init();
}

void BoardSegments::NextPaintable() {
    if (_complete) return;
    Game::SegmentPainted painted;
    painted.SegmentID = _current;
    // Raised before anything advances, so listeners still find the finished segment in Current.
    _signalBus->Raise(painted);
    ++_painted;
    Paintable& finished = Current();
    finished.Fill();
    if (_current + 1 == Count()) {
        // Set before the signal, so listeners see the picture as complete and a nested call
        // returns at once.
        _complete = true;
        _signalBus->Raise<Game::ImagePainted>();
        return;
    }
    // Leaves the paintable layer before the next segment joins it, so the two are not on it
    // together.
    finished.GetGameObject().SetLayer(_nonPaintableLayer);
    MakeCurrent(_current + 1);
    Game::PaintableChanged changed;
    changed.PrevPaintable = &finished;
    changed.CurrPaintable = &Current();
    _signalBus->Raise(changed);
}

}  // namespace Pomrel::Scene
