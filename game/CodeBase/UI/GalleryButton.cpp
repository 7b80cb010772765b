/*
 * Uses the button's own image as the store for its picture: Set puts the sprite there, and a press
 * reads it back for the gallery. Without a living gallery a press does nothing.
 */
#include "CodeBase/UI/GalleryButton.h"

#include "CodeBase/UI/Popups/PopupGallery.h"
#include "engine/ui/Image.h"

namespace Pomrel::UI {

void GalleryButton::Set(const tb::ui::Sprite& sprite, Popups::PopupGallery& popupGallery) {
    _popupGallery = popupGallery;
    _image.SetSprite(sprite);
}

void GalleryButton::ShowGalleryItem() {
    if (Popups::PopupGallery* gallery = _popupGallery.Get()) gallery->ShowGalleryItem(_image.GetSprite());
}

}  // namespace Pomrel::UI
