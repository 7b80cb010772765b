#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace tb {
class GameObject;
}
namespace tb::ui {
class Button;
class Image;
class RectTransform;
class SpriteLibrary;
class Text;
}  // namespace tb::ui

namespace Pomrel::Scene {

// The pieces the game's windows are made of, with the generated sprites, in the canvas units of the
// 1080-wide portrait reference.
class PopupLayout {
public:
    static constexpr glm::vec4 Ink{0.25f, 0.23f, 0.35f, 1};
    static constexpr glm::vec4 White{1, 1, 1, 1};
    static constexpr glm::vec4 Ribbon{0.62f, 0.52f, 0.85f, 1};
    static constexpr glm::vec4 Go{0.36f, 0.78f, 0.52f, 1};
    static constexpr glm::vec4 Dim{0.16f, 0.14f, 0.25f, 0.62f};

    PopupLayout();

    // A child at `position` (from the parent's centre) of `size`.
    static tb::ui::RectTransform& Place(tb::GameObject& object, glm::vec2 position, glm::vec2 size);
    // A child over the parent's whole rectangle.
    static tb::ui::RectTransform& Stretch(tb::GameObject& object);

    // A full-screen image that dims the game and keeps the pointer off it.
    tb::ui::Image& Backdrop(tb::GameObject& parent) const;
    // A white nine-sliced panel.
    tb::ui::Image& Panel(tb::GameObject& parent, glm::vec2 position, glm::vec2 size) const;
    tb::ui::Image& Image(tb::GameObject& parent, std::string name, std::string_view sprite, glm::vec2 position,
                         glm::vec2 size, glm::vec4 color) const;
    static tb::ui::Text& Label(tb::GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size,
                               float fontSize, glm::vec4 color, std::string text);
    // A big pill button named `name` (scripts click it by that name) with a white label.
    tb::ui::Button& PillButton(tb::GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size,
                               glm::vec4 color, std::string label) const;

private:
    std::shared_ptr<const tb::ui::SpriteLibrary> _sprites;
};

}  // namespace Pomrel::Scene
