#pragma once

namespace tb {
class GameObject;
}
namespace tb::ui {
class Button;
class Image;
class Text;
}  // namespace tb::ui

namespace Pomrel::Scene {

// What a popup is built into: a root over the whole screen (the object to put the Popup on, shown and
// hidden as one), a backdrop that dims the game and catches the pointer, the centred panel with its
// title ribbon, the body to lay the content out in (the panel less its title and margins), and the
// round close button in the panel's top-right corner, when it has one.
struct PopupShell {
    tb::GameObject& Root;
    tb::ui::Image& Backdrop;
    tb::ui::Image& Panel;
    tb::ui::Text& Title;
    tb::GameObject& Body;
    tb::ui::Button* Close;
};

}  // namespace Pomrel::Scene
