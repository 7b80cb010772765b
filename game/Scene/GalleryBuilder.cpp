/*
 * Builds the gallery window and the pieces its popup component works with: a scrolling container,
 * a template for the items and a large image view. Build makes one click sound on the window's
 * root and shares it with the items and the image view. The three pieces go into a Settings value
 * that is complete before PopupGallery is constructed from it. Items do not exist yet at that
 * point; the template's function makes each one later, so it carries what it needs with it.
 */
#include "Scene/GalleryBuilder.h"

#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SaveLoad/PaintingStore.h"

#include "CodeBase/UI/ButtonClickSound.h"
#include "CodeBase/UI/GalleryButton.h"
#include "CodeBase/UI/GalleryImageView.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/HUD/UiFlare.h"
#include "CodeBase/UI/Popups/PopupGallery.h"
#include "Scene/ScrollFade.h"
#include "Scene/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Pomrel::Scene {
namespace {

// Three cells and two gaps take 3 * 250 + 2 * 30 = 810 of the 960-wide window, and five cells take
// 5 * 250 + 4 * 30 = 1370 of the 1700-wide one. Changing the cell or the gap can change how many
// fit in a row.
constexpr float kCell = 250;
constexpr float kCellGap = 30;
constexpr float kFlareTurnSeconds = 8;
constexpr float kFadeHeight = 150;

// White fading to clear from its bottom row to its top, smoothly: the list's fade, tinted as the panel.
std::shared_ptr<tb::render::Texture2D> FadeUp() {
    constexpr int kHigh = 32;
    std::vector<glm::vec4> texels;
    for (int y = 0; y < kHigh; ++y) {
        float t = static_cast<float>(y) / (kHigh - 1);
        // The value goes in twice, once for each column, so 32 rows give the 64 texels of the 2 by
        // 32 texture. Alpha is 1 at y = 0, 0.5 halfway and 0 at y = 31, and the curve is flat at
        // both ends, so the fade shows no hard edge.
        texels.insert(texels.end(), 2, glm::vec4(1, 1, 1, 1 - t * t * (3 - 2 * t)));
    }
    auto fade = std::make_shared<tb::render::Texture2D>(2, kHigh);
    fade->SetPixels(texels);
    fade->SetFilterMode(tb::render::FilterMode::Bilinear);
    fade->Apply();
    return fade;
}

// A picture that keeps its proportions, or plain colour, not catching the pointer.
tb::ui::Image& AddPicture(tb::GameObject& parent, const char* name, const UiRect& rect) {
    auto& picture = UiKit::Child(parent, name, rect).AddComponent<tb::ui::Image>();
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    return picture;
}

// One item: a framed picture that clicks through the gallery's own click sound (items are made while
// the game runs, after injection, so they share the one the gallery got).
tb::Template Item(const UiKit& kit, UI::ButtonClickSound& click) {
    tb::WeakRef<UI::ButtonClickSound> sound(click);
    tb::ui::Sprite frame = kit.Sprite("panel-flat");
    // The function runs after Item has returned, so it captures the sprite and the weak reference
    // by value; a reference to either local would dangle.
    return tb::Template("GalleryItem", [frame, sound](tb::GameObject& root) {
        UiKit::Place(root, UiRect::Centered(glm::vec2(kCell)));
        auto& face = root.AddComponent<tb::ui::Image>();
        face.SetSprite(frame);
        face.SetType(tb::ui::ImageType::Sliced);
        face.SetColor(UiPalette::Mist);
        tb::ui::Button& button = UiKit::MakeButton(face);
        auto& item =
            root.AddComponent<UI::GalleryButton>(AddPicture(root, "Picture", UiRect::Fill(glm::vec4(18))));
        // If the sound component is gone, the item is still made and still opens its picture, just
        // without a click.
        if (UI::ButtonClickSound* alive = sound.Get()) {
            button.OnClick.AddPersistentListener(*alive, &UI::ButtonClickSound::Play);
        }
        button.OnClick.AddPersistentListener(item, &UI::GalleryButton::ShowGalleryItem);
    });
}

// The list: a masked viewport that scrolls the grid of items up and down, its rows cut by the bottom
// edge under a fade while more of them lie below.
tb::Transform& AddList(tb::GameObject& body) {
    auto& viewport = UiKit::Child(body, "List", UiRect::Fill()).AddComponent<tb::ui::Image>();
    viewport.SetColor(glm::vec4(0));  // catches drags between the items
    viewport.GetGameObject().AddComponent<tb::ui::RectMask>();
    auto& scroll = viewport.GetGameObject().AddComponent<tb::ui::ScrollRect>();
    tb::GameObject& items = UiKit::Child(viewport.GetGameObject(), "Items", UiRect::Fill());
    // Replaces the filling rect with one pinned to the viewport's top edge at full width. With the
    // pivot at the top too, added height extends downwards and the first row stays in place.
    tb::ui::RectTransform& content =
        UiKit::Place(items, {{.AnchorMin = {0, 1}, .AnchorMax = {1, 1}, .Pivot = {0.5f, 1}}});
    content.SetSizeDelta({0, 0});
    auto& grid = items.AddComponent<tb::ui::GridLayout>();
    grid.Columns = 0;  // three upright, five on its side
    grid.CellSize = glm::vec2(kCell);
    grid.Spacing = glm::vec2(kCellGap);
    grid.Padding = 8;
    scroll.SetContent(&content);
    // A child of the body rather than of the viewport, so it stays still while the items scroll.
    // It comes after the list to lie over it, and lets presses through to the items below.
    auto& fade = UiKit::Child(body, "ListFade", {{.AnchorMin = {0, 0}, .AnchorMax = {1, 0}, .Pivot = {0.5f, 0},
                                                 .Size = {0, kFadeHeight}}})
                     .AddComponent<tb::ui::Image>();
    fade.SetSprite(tb::ui::Sprite(FadeUp()));
    fade.SetRaycastTarget(false);
    fade.GetGameObject().AddComponent<ScrollFade>(scroll, fade);
    return items.GetTransform();
}

UI::GalleryImageView& AddImageView(tb::GameObject& root, const UiKit& kit, UI::ButtonClickSound& click) {
    tb::ui::Image& backdrop = AddPicture(root, "ImageView", UiRect::Fill());
    backdrop.SetColor(Hex(0x1C1830, 0.93f));
    tb::ui::Button& dismiss = UiKit::MakeButton(backdrop);
    // A white tint leaves the colour as it is, so the full-size backdrop does not flash when
    // pressed.
    dismiss.Colors.Pressed = glm::vec4(1);
    tb::GameObject& view = backdrop.GetGameObject();
    kit.Icon(view, "Glow", UiRect::Centered(glm::vec2(1250), {0, 60}), "particle", Hex(0xFFC94D, 0.5f));
    // Eight rays: a four-pointed sparkle and another turned by 45 degrees, spinning together.
    tb::ui::Image& flare =
        kit.Icon(view, "Flare", UiRect::Centered(glm::vec2(1150), {0, 60}), "sparkle", Hex(0xFFD166, 0.45f));
    tb::ui::Image& rays =
        kit.Icon(flare.GetGameObject(), "Rays", UiRect::Fill(), "sparkle", Hex(0xFFD166, 0.45f));
    rays.GetTransform().SetLocalEulerAngles({0, 0, 45});
    // Turning the flare is enough: the rays are its child and keep their 45 degrees relative to
    // it.
    flare.GetGameObject().AddComponent<UI::HUD::UiFlare>(flare.GetRectTransform(), kFlareTurnSeconds);
    tb::ui::Image& picture = AddPicture(view, "Picture", UiRect::Centered(glm::vec2(820), {0, 60}));
    // Placed a second time to add the smaller rect for a screen on its side, 760 instead of 820;
    // the first rect repeats the one above.
    UiKit::Place(picture.GetGameObject(), UiRect::Centered(glm::vec2(820), {0, 60}),
                 UiRect::Centered(glm::vec2(760), {0, 50}));
    tb::ui::Text& hint = kit.Label(view, "Hint", UiRect::At({0.5f, 0}, {0, 260}, {900, 80}), "Tap to close",
                                   {.Size = 44, .Color = Hex(0xFFFFFF, 0.8f), .Bold = false});
    UiKit::Place(hint.GetGameObject(), UiRect::At({0.5f, 0}, {0, 260}, {900, 80}),
                 UiRect::At({0.5f, 0}, {0, 40}, {900, 80}));
    auto& image = view.AddComponent<UI::GalleryImageView>(picture);
    dismiss.OnClick.AddPersistentListener(click, &UI::ButtonClickSound::Play);
    dismiss.OnClick.AddPersistentListener(image, &UI::GalleryImageView::Disable);
    // Glow, flare, picture and hint are all under this object, so switching it off hides the whole
    // view at once.
    view.SetActive(false);
    return image;
}

}  // namespace

UI::Popups::PopupGallery& GalleryBuilder::Build(tb::GameObject& popups, const UiKit& kit,
                                                UI::HUD::HudManager& hud) {
    PopupShell shell = kit.Popup(popups, "Gallery", {960, 1340}, "Gallery", true, glm::vec2{1700, 960});
    auto& click = shell.Root.AddComponent<UI::ButtonClickSound>();
    UI::Popups::PopupGallery::Settings settings;
    settings.ItemsContainer = &AddList(shell.Body);
    settings.GalleryButtonPrefab = Item(kit, click);
    // Made after the list and under the root instead of the body, so the large view covers the
    // list and the window around it.
    settings.GalleryImageView = &AddImageView(shell.Root, kit, click);
    auto& gallery = shell.Root.AddComponent<UI::Popups::PopupGallery>(std::move(settings));
    // Relies on the true passed to Popup above, which asks for the close button.
    shell.Close->OnClick.AddPersistentListener(gallery, &UI::Popups::PopupGallery::Close);
    shell.Close->OnClick.AddPersistentListener(hud, &UI::HUD::HudManager::ShowHud);
    shell.Root.SetActive(false);
    return gallery;
}

}  // namespace Pomrel::Scene
