#include "Scene/HudBuilder.h"

// FillBar's construct step is recorded here, so its parameter types must be complete.
#include "CodeBase/Game/SignalBusModule/SignalBus.h"

#include "Scene/BoardPalette.h"
#include "Scene/FillBar.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Pomrel::Scene {
namespace {

tb::ui::Image& AddImage(tb::GameObject& object, glm::vec4 color) {
    auto& image = object.AddComponent<tb::ui::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// Over the bar, in the middle, dark enough to read on the paint and on the track.
tb::ui::Text& AddPercent(tb::GameObject& track) {
    tb::GameObject& label = track.CreateChild("Percent");
    auto& rect = label.AddComponent<tb::ui::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    auto& text = label.AddComponent<tb::ui::Text>();
    text.SetRaycastTarget(false);
    text.SetFontSize(50);
    text.SetHorizontalAlignment(tb::ui::HorizontalAlignment::Center);
    text.SetVerticalAlignment(tb::ui::VerticalAlignment::Middle);
    text.SetColor(BoardPalette::Ink);
    text.SetText(FillBar::PercentText(0));
    return text;
}

}  // namespace

FillBar& HudBuilder::Build(tb::GameObject& hud) {
    hud.AddComponent<tb::ui::RectTransform>();
    hud.AddComponent<tb::ui::Canvas>();

    tb::GameObject& track = hud.CreateChild("FillTrack");
    auto& trackRect = track.AddComponent<tb::ui::RectTransform>();
    trackRect.SetAnchorMin({0.5f, 1});
    trackRect.SetAnchorMax({0.5f, 1});
    trackRect.SetPivot({0.5f, 1});
    trackRect.SetSizeDelta({820, 76});
    trackRect.SetAnchoredPosition({0, -150});
    AddImage(track, BoardPalette::BarTrack);

    tb::GameObject& fill = track.CreateChild("Fill");
    auto& fillRect = fill.AddComponent<tb::ui::RectTransform>();
    fillRect.SetAnchorMin({0, 0});
    fillRect.SetAnchorMax({1, 1});
    fillRect.SetSizeDelta({-16, -16});
    fillRect.SetAnchoredPosition({0, 0});
    tb::ui::Image& fillImage = AddImage(fill, BoardPalette::Segments[0]);
    fillImage.SetFillMethod(tb::ui::FillMethod::Horizontal);
    fillImage.SetFillAmount(0);
    return track.AddComponent<FillBar>(fillImage, AddPercent(track));
}

}  // namespace Pomrel::Scene
