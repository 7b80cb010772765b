/*
 * Builds interface trees in layers. Child makes an object and Place gives it its rectangle; Image
 * and Label put a graphic on a Child, and Icon, PillButton, IconButton and Popup are put together
 * from those. The constructor fetches the sprites, the two fonts and the confetti texture that the
 * const methods use, while the static methods work without a kit. Popup hands its parts back in a
 * PopupShell for the caller to fill and wire. Confetti returns a template whose callback makes one
 * particle system for each confetti colour.
 */
#include "Scene/UiKit.h"

#include <filesystem>

#include "CodeBase/UI/PopupAppear.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScaleToFit.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleGraphic.h"

namespace Pomrel::Scene {
namespace {

// The title ribbon and the close button stand this far into the panel from its top edge.
constexpr float kRibbonHeight = 140;
constexpr float kRibbonTop = 48;
constexpr float kMargin = 64;
constexpr float kCloseSize = UiKit::SmallestTarget;
// Room kept between a window and the safe area's edges.
constexpr float kWindowMargin = 40;

// A picture of the sprite folder as a texture of its own: particles take textures, not sprites.
std::shared_ptr<tb::render::Texture> SpriteTexture(const char* file) {
    const tb::ContentRoot& content = tb::render::GraphicsDevice::Current().Content();
    std::shared_ptr<tb::render::Texture> texture = tb::render::ReadPng(content, content.Folder() / "sprites" / file);
    texture->SetFilterMode(tb::render::FilterMode::Bilinear);
    return texture;
}

}  // namespace

// A graphics device must be current by now, because SpriteTexture reads the confetti picture
// through its content. That texture is loaded once here and shared by the templates Confetti
// returns.
UiKit::UiKit()
    : _sprites(tb::ui::SpriteLibrary::Find()),
      _regular(tb::ui::Font::Find(tb::ui::Font::kDefaultName)),
      _display(tb::ui::Font::Find("Comfortaa-Bold")),
      _confettiPiece(SpriteTexture("confetti.png")) {}

UiKit::~UiKit() = default;

const tb::ui::Sprite& UiKit::Sprite(std::string_view name) const { return _sprites->Get(name); }

tb::ui::Canvas& UiKit::Canvas(tb::GameObject& root, int order) {
    root.AddComponent<tb::ui::RectTransform>();
    auto& canvas = root.AddComponent<tb::ui::Canvas>();
    canvas.MatchMode = tb::ui::ScreenMatchMode::Expand;
    canvas.TurnReferenceWithScreen = true;
    // 48 / 150 = 0.32 dp for each canvas unit at the least, which is what keeps a target of 150
    // units at 48 dp.
    canvas.MinimumUnitDp = 48 / SmallestTarget;
    canvas.SetSortingOrder(order);
    return canvas;
}

tb::GameObject& UiKit::SafeArea(tb::GameObject& canvas) {
    tb::GameObject& safe = Child(canvas, "SafeArea", UiRect::Fill());
    safe.AddComponent<tb::ui::SafeArea>();
    return safe;
}

tb::ui::RectTransform& UiKit::Place(tb::GameObject& object, const UiRect& rect) {
    // An object that already has a RectTransform, such as one placed before, is moved rather than
    // given a second one.
    auto* existing = object.GetComponent<tb::ui::RectTransform>();
    tb::ui::RectTransform& placed = existing ? *existing : object.AddComponent<tb::ui::RectTransform>();
    rect.ApplyTo(placed);
    return placed;
}

tb::ui::RectTransform& UiKit::Place(tb::GameObject& object, const UiRect& portrait, const UiRect& landscape) {
    // The portrait rectangle is applied at once, so the object has a valid place before
    // OrientationLayout chooses between the two.
    tb::ui::RectTransform& placed = Place(object, portrait);
    object.AddComponent<tb::ui::OrientationLayout>(portrait, landscape);
    return placed;
}

tb::GameObject& UiKit::Child(tb::GameObject& parent, std::string name, const UiRect& rect) {
    tb::GameObject& child = parent.CreateChild(std::move(name));
    Place(child, rect);
    return child;
}

tb::ui::Image& UiKit::Image(tb::GameObject& parent, std::string name, const UiRect& rect,
                            std::string_view sprite, glm::vec4 color) const {
    auto& image = Child(parent, std::move(name), rect).AddComponent<tb::ui::Image>();
    image.SetSprite(Sprite(sprite));
    // Slicing keeps the corners of a bordered sprite at their own size while the middle stretches;
    // a sprite without a border keeps the image's default type.
    if (image.GetSprite().Border() != glm::vec4(0)) image.SetType(tb::ui::ImageType::Sliced);
    image.SetColor(color);
    // Turned off so that decoration does not take presses meant for what lies under it. MakeButton
    // and Popup turn it on again for the images that should.
    image.SetRaycastTarget(false);
    return image;
}

tb::ui::Image& UiKit::Icon(tb::GameObject& parent, std::string name, const UiRect& rect,
                           std::string_view sprite, glm::vec4 color) const {
    tb::ui::Image& icon = Image(parent, std::move(name), rect, sprite, color);
    icon.SetPreserveAspect(true);
    return icon;
}

tb::ui::Text& UiKit::Label(tb::GameObject& parent, std::string name, const UiRect& rect, std::string text,
                           const TextStyle& style) const {
    auto& label = Child(parent, std::move(name), rect).AddComponent<tb::ui::Text>();
    label.SetRaycastTarget(false);
    label.SetFont(style.Bold ? _display : _regular);
    label.SetFontSize(style.Size);
    label.SetColor(style.Color);
    label.SetHorizontalAlignment(style.Horizontal);
    label.SetVerticalAlignment(style.Vertical);
    label.SetText(std::move(text));
    return label;
}

tb::ui::Button& UiKit::MakeButton(tb::ui::Image& face) {
    // Image left this off, and without it the button would get no presses.
    face.SetRaycastTarget(true);
    return face.GetGameObject().AddComponent<tb::ui::Button>();
}

// The sprite's lip takes the bottom of the pill: the label sits on the face above it.
tb::ui::Button& UiKit::PillButton(tb::GameObject& parent, std::string name, const UiRect& rect,
                                  glm::vec4 color, std::string label, std::string_view icon) const {
    tb::ui::Image& face = Image(parent, std::move(name), rect, "button", color);
    tb::GameObject& pill = face.GetGameObject();
    // The inner sizes come from rect.Size.y, so the rectangle needs a fixed height, not one
    // stretched between anchors. At 160 high the icon is 99.2 square and raised by 8, the label
    // starts at 44 + 99.2 = 143.2, and 25.6 at the bottom is left to the lip.
    float height = rect.Size.y;
    float left = 36;
    if (!icon.empty()) {
        Icon(pill, "Icon", UiRect::At({0, 0.5f}, {44, height * 0.05f}, glm::vec2(height * 0.62f)), icon);
        left = 44 + height * 0.62f;
    }
    Label(pill, "Label", UiRect::Fill({left, height * 0.16f, 36, 0}), std::move(label), ButtonLabel);
    return MakeButton(face);
}

tb::ui::Button& UiKit::IconButton(tb::GameObject& parent, std::string name, const UiRect& rect,
                                  std::string_view icon, glm::vec4 color) const {
    tb::ui::Image& face = Image(parent, std::move(name), rect, "button-round", color);
    // The icon takes half the button's size and is raised by 3% of its height: 75 across and 4.5
    // up on a button of 150.
    Icon(face.GetGameObject(), "Icon", UiRect::Centered(rect.Size * 0.5f, {0, rect.Size.y * 0.03f}), icon);
    return MakeButton(face);
}

// Over the whole screen a backdrop that dims the game and takes every press the window does not; the
// panel within the safe area, shrunk to fit it where it must (the entrance scales the panel itself).
PopupShell UiKit::Popup(tb::GameObject& parent, std::string name, glm::vec2 panelSize, std::string title,
                        bool closeButton, std::optional<glm::vec2> landscapeSize) const {
    tb::GameObject& root = Child(parent, std::move(name), UiRect::Fill());
    // Made before the safe area, so as the earlier sibling it is drawn behind the window. It does
    // not go through Image, which would turn its raycast target off.
    auto& backdrop = Child(root, "Backdrop", UiRect::Fill()).AddComponent<tb::ui::Image>();
    backdrop.SetColor(UiPalette::Backdrop);
    // The fitting scale has an object of its own around the panel, so that it and the entrance's
    // scale multiply instead of overwriting each other.
    tb::GameObject& fit = SafeArea(root).CreateChild("PanelFit");
    Place(fit, UiRect::Centered(panelSize), UiRect::Centered(landscapeSize.value_or(panelSize)));
    fit.AddComponent<tb::ui::ScaleToFit>().Margin = kWindowMargin;
    tb::ui::Image& panel = Image(fit, "Panel", UiRect::Fill(), "panel", UiPalette::White);
    panel.SetRaycastTarget(true);  // a press on the panel is not a press on the game
    tb::GameObject& frame = panel.GetGameObject();
    // Keeps the ribbon's ends away from the close button in the corner, equally on both sides so
    // the title stays centred: 64 + 112.5 = 176.5 each, which leaves a ribbon of 527 on a panel
    // 880 wide.
    float ribbonInset = kMargin + 0.75f * kCloseSize;
    tb::ui::Image& ribbon = Image(frame, "Ribbon",
                                  {{.AnchorMin = {0, 1},
                                    .AnchorMax = {1, 1},
                                    .Pivot = {0.5f, 1},
                                    .Position = {0, -kRibbonTop},
                                    .Size = {-2 * ribbonInset, kRibbonHeight}}},
                                  "panel-flat", UiPalette::LilacDeep);
    tb::ui::Text& heading = Label(ribbon.GetGameObject(), "Title", UiRect::Fill(), std::move(title), Title);
    // The body starts below the ribbon, 48 + 140 + 32 = 220 from the panel's top, and keeps 64
    // from the other three edges.
    tb::GameObject& body = Child(
        frame, "Body", UiRect::Fill({kMargin, kMargin, kMargin, kRibbonTop + kRibbonHeight + kMargin / 2}));
    // Stays null in the shell when closeButton is false, so callers that pass false must not use
    // it.
    tb::ui::Button* close = nullptr;
    if (closeButton) {
        close = &IconButton(frame, "CloseButton",
                            UiRect::At({1, 1}, {-24, -kRibbonTop + 4}, glm::vec2(kCloseSize)), "close",
                            UiPalette::CoralButton);
    }
    root.AddComponent<UI::PopupAppear>(panel.GetRectTransform(), backdrop);
    return {root, backdrop, panel, heading, body, close};
}

}  // namespace Pomrel::Scene

namespace Pomrel::Scene {
namespace {

// One colour's share of the burst: fast at first, slowed by the air, falling and tumbling.
void AddPieces(tb::GameObject& root, glm::vec4 color, int count, std::shared_ptr<tb::render::Texture> piece) {
    tb::GameObject& object = root.CreateChild("Pieces");
    UiKit::Place(object, UiRect::Fill());
    auto& system = object.AddComponent<tb::particles::ParticleSystem>();
    tb::particles::MainSettings& main = system.Main();
    // Nothing flies until Play is called on the system.
    main.PlayOnAwake = false;
    main.Looping = false;
    main.Duration = 0.1f;
    main.Space = tb::particles::SimulationSpace::Local;
    main.StartLifetime = {1.4f, 2.2f};
    main.StartSpeed = {700.0f, 1900.0f};
    main.StartSize = {22.0f, 38.0f};
    main.StartRotation = {0.0f, 360.0f};
    main.StartColor = color;
    main.GravityModifier = 140;
    // The cap equals the burst, so the whole burst fits; with a rate of 0 the burst at time 0 is
    // the only source of pieces.
    main.MaxParticles = count;
    system.Emission().RateOverTime = 0;
    system.Emission().Bursts.push_back({0, count});
    system.Shape().Angle = 180;
    system.OverLifetime().Drag = 2.2f;
    system.OverLifetime().AngularVelocity = {-540.0f, 540.0f};
    // The keys run over a piece's lifetime: it stays opaque for the first three quarters, then
    // fades out. One that lives 2 s starts to fade at 1.5 s.
    system.OverLifetime().Color.Keys = {{0, glm::vec4(1)}, {0.75f, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
    auto& graphic = object.AddComponent<tb::ui::UiParticleGraphic>();
    // Pieces pass over buttons without taking their presses.
    graphic.SetRaycastTarget(false);
    graphic.Settings.MainTexture = std::move(piece);
}

}  // namespace

tb::Template UiKit::Confetti(int count) const {
    std::shared_ptr<tb::render::Texture> piece = _confettiPiece;
    // The callback holds the count and the texture by value and not the kit, so the template can
    // still be used after the kit is gone.
    return tb::Template("Confetti", [count, piece](tb::GameObject& root) {
        UiKit::Place(root, UiRect::Centered(glm::vec2(10)));
        int colours = static_cast<int>(UiPalette::Confetti.size());
        for (int i = 0; i < colours; ++i) {
            // The remainder goes one piece each to the first colours, so the shares add up to
            // count: 32 over five colours gives 7, 7, 6, 6, 6. With a count of 3 the last two
            // systems get none.
            AddPieces(root, UiPalette::Confetti[i], count / colours + (i < count % colours ? 1 : 0), piece);
        }
    });
}

}  // namespace Pomrel::Scene
