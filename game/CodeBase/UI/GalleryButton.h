#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace tb::ui {
class Image;
class Sprite;
}  // namespace tb::ui

namespace Pomrel::UI {

namespace Popups {
class PopupGallery;
}

// One picture in the gallery's list; pressing it opens the picture in the gallery's large view.
class GalleryButton : public tb::Component {
public:
    // Authored.
    explicit GalleryButton(tb::ui::Image& image) : _image(image) {}

    void Set(const tb::ui::Sprite& sprite, Popups::PopupGallery& popupGallery);
    void ShowGalleryItem();

private:
    tb::ui::Image& _image;
    tb::WeakRef<Popups::PopupGallery> _popupGallery;
};

}  // namespace Pomrel::UI
