#include "Scene/HudBuilder.h"

#include <string>

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/UI/Popups/PopupManager.h"

#include "CodeBase/UI/Feedbacks/PunchRotationFeedback.h"
#include "CodeBase/UI/Feedbacks/PunchScaleFeedback.h"
#include "CodeBase/UI/HUD/GalleryButton.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/HUD/ImageFilledPercentPresenter.h"
#include "CodeBase/UI/HUD/LevelProgressHudView.h"
#include "CodeBase/UI/HUD/PaintButton.h"
#include "CodeBase/UI/HUD/PaintFeedbackText.h"
#include "CodeBase/UI/HUD/SegmentFilledPercentPresenter.h"
#include "CodeBase/UI/Popups/PopupManagerInteractor.h"
#include "Scene/CanvasOrder.h"
#include "Scene/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pomrel::Scene {
namespace {

using UI::HUD::HudElement;
using UI::Popups::PopupType;

constexpr float kEdge = 36;
constexpr float kCornerButton = UiKit::SmallestTarget;

// A bar: the track tinted `track`, the fill a filled image over it, empty at first.
tb::ui::Image& AddBar(tb::GameObject& parent, const UiKit& kit, const std::string& name, const UiRect& rect,
                      glm::vec4 track, glm::vec4 fill) {
    tb::ui::Image& background = kit.Image(parent, name + "Track", rect, "bar-background", track);
    // The inset shows the track as a rim around the fill: a track of 570 by 56 leaves 544 by 32
    // for it.
    auto& bar = UiKit::Child(background.GetGameObject(), name + "Fill", UiRect::Fill({13, 12, 13, 12}))
                    .AddComponent<tb::ui::Image>();
    bar.SetColor(fill);
    bar.SetRaycastTarget(false);
    // The amount cuts the image off horizontally, so progress is shown by setting a share from 0
    // to 1 and the rectangle keeps its size.
    bar.SetFillMethod(tb::ui::FillMethod::Horizontal);
    bar.SetFillAmount(0);
    return bar;
}

// A corner button that opens a popup with a click.
tb::GameObject& AddPopupOpener(tb::GameObject& parent, const UiKit& kit, const char* name, glm::vec2 anchor,
                               const char* icon, PopupType type) {
    // Offsets point inwards from the corner: an anchor of (0, 1) gives (36, -36) and (1, 1) gives
    // (-36, -36). The vertical offset goes down in both cases, so this serves the top corners
    // only.
    glm::vec2 position{anchor.x == 0 ? kEdge : -kEdge, -kEdge};
    tb::ui::Button& button = kit.IconButton(
        parent, name, UiRect::At(anchor, position, glm::vec2(kCornerButton)), icon, UiPalette::LilacDeep);
    // The opener carries the popup type, which lets one listener method serve buttons for
    // different popups. GameScene must register a popup for each type used here.
    auto& opener = button.GetGameObject().AddComponent<UI::Popups::PopupManagerInteractor>(type);
    button.OnClick.AddPersistentListener(opener, &UI::Popups::PopupManagerInteractor::ShowPopup);
    return button.GetGameObject();
}

// The player goes on `object` and the effects act on `target`. The praise text starts inactive, so
// the player is kept on its parent, which is not switched off with it.
tb::feedback::FeedbackPlayer& AddFeedbacks(tb::GameObject& object, tb::GameObject& target) {
    auto& player = object.AddComponent<tb::feedback::FeedbackPlayer>();
    auto& pop = player.AddFeedback<UI::Feedbacks::PunchScaleFeedback>();
    pop.Label = "Pop";
    pop.Target = target;
    auto& wobble = player.AddFeedback<UI::Feedbacks::PunchRotationFeedback>();
    wobble.Label = "Wobble";
    wobble.Target = target;
    return player;
}

// Above the ball, under the HUD's top row either way up.
UI::HUD::PaintFeedbackText& AddPraise(tb::GameObject& hud, const UiKit& kit) {
    tb::GameObject& praise = hud.CreateChild("PaintFeedback");
    UiKit::Place(praise, UiRect::At({0.5f, 0.5f}, {0, 330}, {960, 240}),
                 UiRect::At({0.5f, 0.5f}, {0, 170}, {960, 240}));
    TextStyle style{.Size = 128};
    tb::ui::Text& text = kit.Label(praise, "PraiseText", UiRect::Centered({960, 240}), "", style);
    text.GetGameObject().SetActive(false);
    UI::HUD::PaintFeedbackText::Settings settings;
    settings.MmfPlayer = &AddFeedbacks(praise, text.GetGameObject());
    settings.MoveDur = 0.6f;
    settings.Text = &text;
    settings.ColorPool.assign(UiPalette::Praise.begin(), UiPalette::Praise.end());
    settings.TextPool = {"Great!", "Awesome!", "Perfect!", "Nice!", "Wonderful!"};
    settings.Confetti = kit.Confetti(60);
    return praise.AddComponent<UI::HUD::PaintFeedbackText>(std::move(settings));
}

// Low in the middle upright; in the bottom-right corner on its side, beside the joystick's resting place.
UI::HUD::PaintButton& AddPaintButton(tb::GameObject& hud, const UiKit& kit) {
    UiRect upright = UiRect::At({0.5f, 0}, {0, 170}, {540, 160});
    tb::ui::Button& button = kit.PillButton(hud, "PaintButton", upright, UiPalette::CoralButton, "Next", "paint");
    UiKit::Place(button.GetGameObject(), upright, UiRect::At({1, 0}, {-60, 60}, {540, 160}));
    auto& paint = button.GetGameObject().AddComponent<UI::HUD::PaintButton>();
    paint.Button = &button;
    paint.Switch(false);
    return paint;
}

}  // namespace

HudBuilder::Built HudBuilder::Build(tb::GameObject& hud, const UiKit& kit) {
    UiKit::Canvas(hud, CanvasOrder::Hud);
    auto& manager = hud.AddComponent<UI::HUD::HudManager>();
    tb::GameObject& safe = UiKit::SafeArea(hud);
    AddCornerButtons(safe, kit);
    UI::HUD::LevelProgressHudView& level = AddLevelCard(safe, kit);
    tb::ui::Image& segmentFill = AddSegmentBar(safe, kit);
    UI::HUD::PaintFeedbackText& praise = AddPraise(safe, kit);
    UI::HUD::PaintButton& paint = AddPaintButton(safe, kit);
    manager._hudElements.Dictionary = {{HudElement::LevelProgress, &level},
                                       {HudElement::PaintFeedbackText, &praise},
                                       {HudElement::PaintButton, &paint}};
    return {manager, segmentFill};
}

void HudBuilder::AddCornerButtons(tb::GameObject& safe, const UiKit& kit) {
    // This opener also gets the HUD's own GalleryButton component; the settings button needs
    // nothing beyond its opener.
    AddPopupOpener(safe, kit, "GalleryButton", {0, 1}, "gallery", PopupType::Gallery)
        .AddComponent<UI::HUD::GalleryButton>();
    AddPopupOpener(safe, kit, "SettingsButton", {1, 1}, "settings", PopupType::Settings);
}

// "Level 3   27%   Level 4" over the bar of the picture's fill, on a dark card, where the yellow of
// the level numbers reads. The three texts have rectangles of their own, apart, and a text too long for
// its rectangle is set smaller: they never touch, whatever the level. Upright the card is centred over
// the segment bar; on its side the two stand in one row, left and right of the middle.
UI::HUD::LevelProgressHudView& HudBuilder::AddLevelCard(tb::GameObject& safe, const UiKit& kit) {
    UiRect upright = UiRect::At({0.5f, 1}, {0, -30}, {650, 200});
    tb::ui::Image& card = kit.Image(safe, "LevelProgress", upright, "panel-flat", UiPalette::Ink);
    tb::GameObject& object = card.GetGameObject();
    UiKit::Place(object, upright, UiRect::At({0.5f, 1}, {-400, -30}, {650, 200}));
    TextStyle level{.Size = 46, .Color = UiPalette::White, .Horizontal = tb::ui::HorizontalAlignment::Left};
    tb::ui::Text& current =
        kit.Label(object, "CurrentLevel", UiRect::At({0, 1}, {32, -26}, {222, 70}), "", level);
    level.Horizontal = tb::ui::HorizontalAlignment::Right;
    tb::ui::Text& next = kit.Label(object, "NextLevel", UiRect::At({1, 1}, {-32, -26}, {222, 70}), "", level);
    tb::ui::Text& percent = kit.Label(object, "ImagePercent", UiRect::At({0.5f, 1}, {0, -26}, {110, 70}),
                                      "0%", {.Size = 38, .Color = UiPalette::Lilac});
    for (tb::ui::Text* text : {&current, &next, &percent}) {
        text->SetWordWrap(false);
        text->SetShrinkToFit(true);
    }
    tb::ui::Image& fill = AddBar(object, kit, "Image", UiRect::At({0.5f, 0}, {0, 34}, {570, 56}),
                                 Hex(0xFFFFFF, 0.22f), UiPalette::Yellow);
    object.AddComponent<UI::HUD::ImageFilledPercentPresenter>(percent, fill);
    return object.AddComponent<UI::HUD::LevelProgressHudView>(current, next);
}

// The current segment's fill on a white pill: a brush, the bar in the segment's colour, the percentage.
// Upright under the level card, on its side to its right.
tb::ui::Image& HudBuilder::AddSegmentBar(tb::GameObject& safe, const UiKit& kit) {
    UiRect upright = UiRect::At({0.5f, 1}, {0, -256}, {860, 112});
    tb::ui::Image& pill = kit.Image(safe, "SegmentProgress", upright, "panel-flat", UiPalette::White);
    tb::GameObject& object = pill.GetGameObject();
    UiKit::Place(object, upright, UiRect::At({0.5f, 1}, {365, -74}, {760, 112}));
    kit.Icon(object, "Brush", UiRect::At({0, 0.5f}, {30, 0}, {72, 72}), "paint", UiPalette::Ink);
    tb::ui::Image& fill =
        AddBar(object, kit, "Segment", UiRect::Fill({124, 28, 180, 28}), UiPalette::Mist, UiPalette::Green);
    tb::ui::Text& percent = kit.Label(object, "SegmentPercent", UiRect::At({1, 0.5f}, {-32, 0}, {130, 70}),
                                      "0%", {.Size = 46, .Horizontal = tb::ui::HorizontalAlignment::Right});
    auto& presenter = object.AddComponent<UI::HUD::SegmentFilledPercentPresenter>();
    presenter.Text = &percent;
    presenter.FillImage = &fill;
    return fill;
}

}  // namespace Pomrel::Scene
