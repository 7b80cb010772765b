/*
 * Makes the basic pieces of a window as child objects: each helper creates a child, gives it a
 * rectangle, then adds an image or text to it. Panels and pill buttons are both built on the plain
 * image helper, which ignores the pointer unless its caller turns that back on.
 */
#include "Scene/PopupLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

namespace Pomrel::Scene {

// Shares ownership of the sprite library, so it stays alive as long as this layout does.
PopupLayout::PopupLayout() : _sprites(tb::ui::SpriteLibrary::Find()) {}

// With both anchors on one point, the size delta is the real size. A size of 400 x 100 at (0,
// -300) covers -200 to 200 across and -350 to -250 up from the parent's centre.
tb::ui::RectTransform& PopupLayout::Place(tb::GameObject& object, glm::vec2 position, glm::vec2 size) {
    auto& rect = object.AddComponent<tb::ui::RectTransform>();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// The size delta is added to the span between the anchors, so zero keeps the child as large as its
// parent, even when the parent is resized.
tb::ui::RectTransform& PopupLayout::Stretch(tb::GameObject& object) {
    auto& rect = object.AddComponent<tb::ui::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// Create it before its siblings, or it covers them. The pointer stays enabled here, unlike in the
// image helper, and an alpha of 0.62 lets 38% of the game show through.
tb::ui::Image& PopupLayout::Backdrop(tb::GameObject& parent) const {
    tb::GameObject& object = parent.CreateChild("Backdrop");
    Stretch(object);
    auto& image = object.AddComponent<tb::ui::Image>();
    image.SetColor(Dim);
    return image;
}

// Slicing keeps the corners undistorted at any size. The panel itself ignores the pointer, so a
// press on it reaches what lies behind.
tb::ui::Image& PopupLayout::Panel(tb::GameObject& parent, glm::vec2 position, glm::vec2 size) const {
    tb::ui::Image& panel = Image(parent, "Panel", "panel", position, size, White);
    panel.SetType(tb::ui::ImageType::Sliced);
    return panel;
}

// The colour tints the sprite, so white leaves it as drawn.
tb::ui::Image& PopupLayout::Image(tb::GameObject& parent, std::string name, std::string_view sprite,
                                  glm::vec2 position, glm::vec2 size, glm::vec4 color) const {
    tb::GameObject& object = parent.CreateChild(std::move(name));
    Place(object, position, size);
    auto& image = object.AddComponent<tb::ui::Image>();
    image.SetSprite(_sprites->Get(sprite));
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// The text ignores the pointer, so a label lying on a button does not catch its presses.
tb::ui::Text& PopupLayout::Label(tb::GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size,
                                 float fontSize, glm::vec4 color, std::string text) {
    tb::GameObject& object = parent.CreateChild(std::move(name));
    Place(object, position, size);
    auto& label = object.AddComponent<tb::ui::Text>();
    label.SetRaycastTarget(false);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetHorizontalAlignment(tb::ui::HorizontalAlignment::Center);
    label.SetVerticalAlignment(tb::ui::VerticalAlignment::Middle);
    label.SetText(std::move(text));
    return label;
}

tb::ui::Button& PopupLayout::PillButton(tb::GameObject& parent, std::string name, glm::vec2 position,
                                        glm::vec2 size, glm::vec4 color, std::string label) const {
    tb::ui::Image& face = Image(parent, std::move(name), "button", position, size, color);
    face.SetType(tb::ui::ImageType::Sliced);
    // Undoes the image helper's setting; without this the button could not be pressed.
    face.SetRaycastTarget(true);
    // The font follows the height: a button 150 high gets text of size 63, raised 8 units above
    // the centre.
    Label(face.GetGameObject(), "Label", {0, 8}, size, size.y * 0.42f, White, std::move(label));
    return face.GetGameObject().AddComponent<tb::ui::Button>();
}

}  // namespace Pomrel::Scene
