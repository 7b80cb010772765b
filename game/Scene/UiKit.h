#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Scene/PopupShell.h"
#include "Scene/TextStyle.h"
#include "Scene/UiPalette.h"
#include "Scene/UiRect.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace tb {
class GameObject;
}
namespace tb::render {
class Texture;
}
namespace tb::ui {
class Button;
class Canvas;
class Font;
class Image;
class RectTransform;
class Sprite;
class SpriteLibrary;
class Text;
}  // namespace tb::ui

namespace Pomrel::Scene {

// The interface's building blocks, drawn with the generated sprites and the palette, so that every
// screen of the game looks alike. Builders make pending trees with it; nothing here runs at play time.
// Images do not catch the pointer unless they are a button's face or a backdrop.
class UiKit {
public:
    static constexpr TextStyle Title{72, UiPalette::White};
    static constexpr TextStyle Heading{56, UiPalette::Ink, tb::ui::HorizontalAlignment::Left};
    static constexpr TextStyle Body{46, UiPalette::Ink, tb::ui::HorizontalAlignment::Center,
                                    tb::ui::VerticalAlignment::Middle, false};
    static constexpr TextStyle ButtonLabel{56, UiPalette::White};
    static constexpr TextStyle Badge{46, UiPalette::White};

    // With the sprites of the current graphics device's content.
    UiKit();
    ~UiKit();

    const tb::ui::Sprite& Sprite(std::string_view name) const;

    // The smallest touch target, in canvas units: at least 48 dp on every screen.
    static constexpr float SmallestTarget = 150;

    // A canvas for any screen from 9:21 to 21:9: the 1080 x 1920 layout, or 1920 x 1080 when the screen is
    // wider than high, fitted whole (phones gain room along their long side, tablets across), and never
    // so small that a SmallestTarget is under 48 dp. `order` from CanvasOrder.
    static tb::ui::Canvas& Canvas(tb::GameObject& root, int order);
    // A child that keeps clear of the screen's notch and rounded corners: bars and corner buttons go in it.
    static tb::GameObject& SafeArea(tb::GameObject& canvas);
    static tb::ui::RectTransform& Place(tb::GameObject& object, const UiRect& rect);
    // Placed at `portrait` while the canvas is taller than wide and at `landscape` while it is wider.
    static tb::ui::RectTransform& Place(tb::GameObject& object, const UiRect& portrait, const UiRect& landscape);
    static tb::GameObject& Child(tb::GameObject& parent, std::string name, const UiRect& rect);

    // The sprite tinted with `color`, nine-sliced when the sprite has a border.
    tb::ui::Image& Image(tb::GameObject& parent, std::string name, const UiRect& rect,
                         std::string_view sprite, glm::vec4 color) const;
    // The sprite at its proportions, as large as fits.
    tb::ui::Image& Icon(tb::GameObject& parent, std::string name, const UiRect& rect, std::string_view sprite,
                        glm::vec4 color = UiPalette::White) const;
    tb::ui::Text& Label(tb::GameObject& parent, std::string name, const UiRect& rect, std::string text,
                        const TextStyle& style) const;
    // A pill with a lip, its label centred, or an icon and the label side by side.
    tb::ui::Button& PillButton(tb::GameObject& parent, std::string name, const UiRect& rect, glm::vec4 color,
                               std::string label, std::string_view icon = {}) const;
    // Makes the image a button's face: it catches the pointer and takes the pressed tint.
    static tb::ui::Button& MakeButton(tb::ui::Image& face);
    // A round button showing a white icon.
    tb::ui::Button& IconButton(tb::GameObject& parent, std::string name, const UiRect& rect,
                               std::string_view icon, glm::vec4 color) const;
    // The root starts shown; the caller adds the Popup and hides it. The panel is `panelSize`, or
    // `landscapeSize` while the screen is wider than high, shrunk where it would not fit the safe area.
    PopupShell Popup(tb::GameObject& parent, std::string name, glm::vec2 panelSize, std::string title,
                     bool closeButton = true, std::optional<glm::vec2> landscapeSize = std::nullopt) const;
    // A burst of `count` paper pieces in the palette's colours that flies out from the rectangle's
    // pivot, tumbles and falls; played with ParticleSystem::Play on the systems under the copy's root.
    tb::Template Confetti(int count) const;

private:
    std::shared_ptr<const tb::ui::SpriteLibrary> _sprites;
    std::shared_ptr<tb::ui::Font> _regular;
    // Rounded, for titles, buttons and numbers.
    std::shared_ptr<tb::ui::Font> _display;
    std::shared_ptr<tb::render::Texture> _confettiPiece;
};

}  // namespace Pomrel::Scene
