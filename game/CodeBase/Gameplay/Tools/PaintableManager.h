#pragma once

#include <memory>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/task/Task.h"

class Paintable;

namespace tb::render {
class Material;
}
namespace Pomrel::Game {
class SignalBus;
}
namespace Pomrel::UI::HUD {
class HudManager;
class PaintButton;
}  // namespace Pomrel::UI::HUD

// The root component of a level's picture: its segments in painting order, one of them current at a
// time. The current segment lies on the "Paintable" layer (the only one the ball's paint probe sees),
// the others on "NonPaintable". Each segment made current gets a polling task that measures whatever
// segment is current once a second of game time and publishes the segment's and the picture's fill;
// at the level's threshold the HUD's paint button is switched on, and at 100 (or a click of the button)
// the segment is announced as painted. The completion rules answer with SetNextPaintable or
// SetImagePainted.
//
// Polling ends when the picture is complete (the shared cancellation), when the level flow leaves the
// picture and, at the latest, when the manager is destroyed: the tasks are tied to it, so a level
// reloaded mid-play leaves no task measuring segments that are gone.
//
// The picture stands for its level: what the level starts and forgets elsewhere (the goal's preview,
// the win sequence) waits with LevelToken, so that it stops the moment the level is left.
class PaintableManager : public tb::Component {
public:
    PaintableManager();
    ~PaintableManager() override;

    // Segments are the manager's own children; an empty list is refused.
    void SetAuthored(std::vector<Paintable*> paintables, std::shared_ptr<tb::render::Material> paintableMat,
                     float paintedPercent);

    void Construct(Pomrel::UI::HUD::HudManager& hudManager, Pomrel::Game::SignalBus& signalBus);

    // The segment being painted.
    Paintable& CurrentPaintable() const;
    // The segment painted before the current one; null while the first one is current.
    Paintable* PrevPaintable() const;
    float CurrentPaintableArea() const;
    int PaintablesCount() const { return static_cast<int>(_paintables.size()); }
    int CurrentPaintableID() const { return _currentPaintableID; }
    int PaintedSegmentsCount() const { return _paintedSegmentsCount; }

    // The segment at `index` in painting order.
    Paintable& GetPaintable(int index) const;
    // The position of `paintable` in painting order; -1 when it is not one of these segments.
    int IndexOf(const Paintable& paintable) const;
    const std::shared_ptr<tb::render::Material>& PaintableMat() const { return _paintableMat; }
    float PaintedPercent() const { return _paintedPercent; }

    // Announces the current segment as painted (SegmentPainted), counts it and switches the paint button off.
    void NextPaintable();
    // Finishes the current segment (off its layer, flooded) and makes the next one current.
    void SetNextPaintable();
    // Announces the picture as complete (ImagePainted) and ends all polling.
    void SetImagePainted();

    // Cancelled once the level is left (Leave) or the picture destroyed.
    tb::CancellationToken LevelToken() const { return _level.Token(); }
    // The level flow leaves this picture: its polling and the waits of its level end at their next
    // check, before they could measure or finish anything, and the paint button goes off.
    void Leave();

    void Awake() override;
    void Start() override;
    void OnDestroy() override { Leave(); }

    // The picture fill in percent when `segmentFill` is the current segment's and `painted` segments of
    // `count` are done: each segment weighs 100 / count.
    static float PictureFill(float segmentFill, int painted, int count);

private:
    void InitPaintable();
    tb::task::Task<> CheckPaintPercent(tb::CancellationToken token);
    void Poll();
    void WirePaintButton();
    Pomrel::UI::HUD::PaintButton* FindPaintButton() const;
    void SwitchPaintButton(bool on) const;
    void RaisePaintableChanged(Paintable* previous);

    // Authored.
    std::vector<tb::WeakRef<Paintable>> _paintables;
    std::shared_ptr<tb::render::Material> _paintableMat;
    float _paintedPercent = 0;

    int _paintableMask = -1;
    int _defaultMask = -1;
    int _currentPaintableID = 0;
    int _paintedSegmentsCount = 0;
    tb::CancellationSource _cancellationTokenSource;
    tb::CancellationSource _level;
    tb::WeakRef<Pomrel::UI::HUD::HudManager> _hudManager;
    Pomrel::Game::SignalBus* _signalBus = nullptr;
    tb::WeakRef<Pomrel::UI::HUD::PaintButton> _nextPaintableButton;
};
