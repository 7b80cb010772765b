/*
 * Drives a picture from its first segment to its last. Start puts the segments on the unpaintable
 * layer, wires the HUD button and makes segment 0 current, which starts the timed polling. Poll
 * publishes fill values and, like the button, ends a segment through NextPaintable, which
 * announces it but does not move on: a listener must call SetNextPaintable or SetImagePainted.
 * _currentPaintableID decides which segment is measured, while two cancellation sources separately
 * end the polling and the level's own waits.
 */
#include "CodeBase/Gameplay/Tools/PaintableManager.h"

#include <stdexcept>
#include <string>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Game/EventBusEvents/ImageFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/ImagePainted.h"
#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentPainted.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/HUD/PaintButton.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/task/StartTask.h"
#include "engine/task/Wait.h"
#include "engine/ui/Button.h"

using Pomrel::UI::HUD::HudElement;
using Pomrel::UI::HUD::PaintButton;

namespace {

constexpr int kPollMilliseconds = 1000;

}  // namespace

PaintableManager::PaintableManager() = default;
PaintableManager::~PaintableManager() = default;

void PaintableManager::SetAuthored(std::vector<Paintable*> paintables,
                                   std::shared_ptr<tb::render::Material> paintableMat, float paintedPercent) {
    // Start makes segment 0 current and PictureFill divides by the count, so both rely on a
    // non-empty list.
    if (paintables.empty()) throw std::invalid_argument("a picture needs at least one segment");
    _paintables.assign(paintables.begin(), paintables.end());
    _paintableMat = std::move(paintableMat);
    _paintedPercent = paintedPercent;
}

void PaintableManager::Construct(Pomrel::UI::HUD::HudManager& hudManager, Pomrel::Game::SignalBus& signalBus) {
    _hudManager = hudManager;
    _signalBus = &signalBus;
}

Paintable& PaintableManager::CurrentPaintable() const { return GetPaintable(_currentPaintableID); }

Paintable* PaintableManager::PrevPaintable() const {
    // The check keeps index -1 away from GetPaintable, which would throw.
    return _currentPaintableID > 0 ? &GetPaintable(_currentPaintableID - 1) : nullptr;
}

float PaintableManager::CurrentPaintableArea() const { return CurrentPaintable().area; }

// Throws out_of_range for a bad index and logic_error for a segment destroyed since it was
// authored, so callers get a live reference or an exception.
Paintable& PaintableManager::GetPaintable(int index) const {
    if (index < 0 || index >= PaintablesCount())
        throw std::out_of_range("the picture '" + Name() + "' has no segment " + std::to_string(index));
    Paintable* paintable = _paintables[index].Get();
    if (!paintable)
        throw std::logic_error("segment " + std::to_string(index) + " of '" + Name() + "' is gone");
    return *paintable;
}

int PaintableManager::IndexOf(const Paintable& paintable) const {
    for (int i = 0; i < PaintablesCount(); ++i) {
        // A destroyed segment yields null here and so matches nothing.
        if (_paintables[i].Get() == &paintable) return i;
    }
    return -1;
}

void PaintableManager::Awake() {
    tb::Layers& layers = GetScene().GetWorld().GetLayers();
    // Despite the field names, these hold what NameToLayer returns and are passed to SetLayer as
    // they are. Start depends on them being set.
    _paintableMask = layers.NameToLayer("Paintable");
    _defaultMask = layers.NameToLayer("NonPaintable");
}

void PaintableManager::Start() {
    if (!_signalBus) throw std::logic_error("PaintableManager on '" + Name() + "' was not injected");
    // Every segment is first taken off the paintable layer; InitPaintable then puts just the
    // current one back.
    for (int i = 0; i < PaintablesCount(); ++i) GetPaintable(i).GetGameObject().SetLayer(_defaultMask);
    _nextPaintableButton = FindPaintButton();
    tb::Log::Info("Start");
    WirePaintButton();
    _currentPaintableID = 0;
    InitPaintable();
    RaisePaintableChanged(nullptr);
}

// The button outlives the level's picture, so its handlers hold the manager weakly.
void PaintableManager::WirePaintButton() {
    PaintButton* paintButton = _nextPaintableButton.Get();
    tb::ui::Button* button = paintButton ? paintButton->Button.Get() : nullptr;
    if (!button) return;
    // Removes the handlers that an earlier picture left on the same button, so a click does not
    // reach them as well.
    button->OnClick.RemoveAllListeners();
    tb::WeakRef<PaintableManager> self(*this);
    tb::WeakRef<PaintButton> weakButton(*paintButton);
    button->OnClick.AddListener([weakButton] {
        if (PaintButton* alive = weakButton.Get()) alive->Switch(false);
    });
    button->OnClick.AddListener([self] {
        if (PaintableManager* alive = self.Get()) alive->NextPaintable();
    });
}

void PaintableManager::InitPaintable() {
    Paintable& current = CurrentPaintable();
    current.GetGameObject().SetLayer(_paintableMask);
    if (tb::render::MeshRenderer* renderer = current.GetRenderer()) renderer->SetSharedMaterial(_paintableMat);
    current.Init();
    // Each polling task gets a token from the same source, so a single Cancel ends them together.
    tb::task::StartTask(*this, CheckPaintPercent(_cancellationTokenSource.Token())).Forget();
}

tb::task::Task<> PaintableManager::CheckPaintPercent(tb::CancellationToken token) {
    while (true) {
        // The wait comes first, so a segment is not measured until a second after it becomes
        // current. The loop has no exit condition of its own and relies on the token to stop it
        // here.
        co_await tb::task::DelayMs(kPollMilliseconds, token);
        Poll();
    }
}

void PaintableManager::Poll() {
    float fill = CurrentPaintable().GetFillPercent();
    Pomrel::Game::SegmentFillPercentChanged segmentFill;
    segmentFill.FillPercent = fill;
    _signalBus->Raise(segmentFill);
    if (fill != 0) {
        Pomrel::Game::ImageFillPercentChanged imageFill;
        imageFill.FillPercent = PictureFill(fill, _paintedSegmentsCount, PaintablesCount());
        _signalBus->Raise(imageFill);
    }
    // With a threshold of 100 or less, a full segment passes both tests: the button goes on here
    // and NextPaintable switches it off again.
    if (fill >= _paintedPercent) SwitchPaintButton(true);
    if (fill >= 100) {
        tb::Log::Info("99.98f");
        NextPaintable();
    }
}

// With 4 segments, 2 of them painted and the current one at 50, the share is 25 and the result 25
// / 100 * 50 + 25 * 2 = 62.5.
float PaintableManager::PictureFill(float segmentFill, int painted, int count) {
    float share = 100.0f / static_cast<float>(count);
    return share / 100.0f * segmentFill + share * static_cast<float>(painted);
}

void PaintableManager::NextPaintable() {
    Pomrel::Game::SegmentPainted painted;
    // The index is copied before the raise, because a listener may answer with SetNextPaintable
    // and advance it.
    painted.SegmentID = _currentPaintableID;
    _signalBus->Raise(painted);
    ++_paintedSegmentsCount;
    SwitchPaintButton(false);
}

// Must be called only while a later segment exists: on the last one the index would run past the
// end and InitPaintable would throw.
void PaintableManager::SetNextPaintable() {
    Paintable& finished = CurrentPaintable();
    finished.GetGameObject().SetLayer(_defaultMask);
    // A segment can be ended at the threshold, before it is full, so flooding closes whatever gaps
    // remain.
    finished.Fill();
    ++_currentPaintableID;
    InitPaintable();
    RaisePaintableChanged(&finished);
}

void PaintableManager::SetImagePainted() {
    _signalBus->Raise<Pomrel::Game::ImagePainted>();
    // Stops the polling but leaves _level alone, so waits that use LevelToken can still run to
    // their end.
    _cancellationTokenSource.Cancel();
}

void PaintableManager::Leave() {
    // Makes a second call harmless, as when the flow has left the picture and OnDestroy then calls
    // this again.
    if (_level.IsCancellationRequested()) return;
    _level.Cancel();
    _cancellationTokenSource.Cancel();
    SwitchPaintButton(false);
}

PaintButton* PaintableManager::FindPaintButton() const {
    Pomrel::UI::HUD::HudManager* hud = _hudManager.Get();
    return hud ? hud->GetElement<PaintButton>(HudElement::PaintButton) : nullptr;
}

void PaintableManager::SwitchPaintButton(bool on) const {
    // Switching on looks the button up through the HUD, while switching off uses the reference
    // kept since Start and so needs no HUD. Without a button, nothing happens.
    PaintButton* button = on ? FindPaintButton() : _nextPaintableButton.Get();
    if (button) button->Switch(on);
}

// Call it after the index has moved, since the new segment is read from CurrentPaintable;
// `previous` is null for the first segment.
void PaintableManager::RaisePaintableChanged(Paintable* previous) {
    Pomrel::Game::PaintableChanged changed;
    changed.PrevPaintable = previous;
    changed.CurrPaintable = &CurrentPaintable();
    _signalBus->Raise(changed);
}
