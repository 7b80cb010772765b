#pragma once

#include "engine/core/Component.h"

namespace tb::ui {
class Image;
class Sprite;
}  // namespace tb::ui

namespace Pomrel::UI {

// The gallery's large view of one picture: it springs open from nothing and shrinks away again.
class GalleryImageView : public tb::Component {
public:
    static constexpr float ScaleSeconds = 0.4f;

    // Authored.
    explicit GalleryImageView(tb::ui::Image& image) : _image(image) {}

    // Shows the view with `sprite`, its picture scaling in with an overshoot.
    void Enable(const tb::ui::Sprite& sprite);
    // Scales the picture out, then hides the view.
    void Disable();

private:
    tb::ui::Image& _image;
};

}  // namespace Pomrel::UI
