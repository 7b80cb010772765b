/*
 * Rebuilds the gallery's list from the saved level whenever it is shown: Show clears the
 * container, then PictureOf chooses a sprite for each finished level and AddItem turns it into a
 * button. Each button is given this popup along with its sprite, and ShowGalleryItem passes a
 * sprite on to the image view. Construct has to run before Show.
 */
#include "CodeBase/UI/Popups/PopupGallery.h"

#include <stdexcept>
#include <vector>

#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SaveLoad/PaintingStore.h"
#include "CodeBase/UI/ButtonClickSound.h"
#include "CodeBase/UI/GalleryButton.h"
#include "CodeBase/UI/GalleryImageView.h"
#include "CodeBase/UI/Required.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace Pomrel::UI::Popups {
PopupGallery::PopupGallery(Settings settings)
    : _itemsContainer(Required(settings.ItemsContainer, "PopupGallery", "items container")),
      _galleryButtonPrefab(std::move(settings.GalleryButtonPrefab)),
      _galleryImageView(Required(settings.GalleryImageView, "PopupGallery", "image view")) {}

void PopupGallery::Construct(Game::ISaveLoadService& saveLoadService, Catalogs::LevelCatalog& levelCatalog,
                             Catalogs::SoundCatalog& soundCatalog,
                             Game::GeneralAudioSource& generalAudioSource, Game::PaintingStore& paintings) {
    _saveLoadService = &saveLoadService;
    _levelCatalog = &levelCatalog;
    _soundCatalog = &soundCatalog;
    // Only the audio source is held weakly; the others are kept as plain pointers and must outlive
    // their use by this popup.
    _generalAudioSource = generalAudioSource;
    _paintings = &paintings;
}

void PopupGallery::Show() {
    // Checked before the base call, so a popup without its services throws while still hidden.
    if (!_saveLoadService) throw std::logic_error("PopupGallery on '" + Name() + "' was not constructed");
    Popup::Show();
    ClearContent();
    int32_t level = _saveLoadService->PlayerProgress().Level;
    // The current level is left out: at level 4 the items are 1, 2 and 3, and at level 1 the list
    // stays empty.
    for (int32_t finished = 1; finished < level; ++finished) AddItem(PictureOf(finished));
}

tb::ui::Sprite PopupGallery::PictureOf(int32_t level) const {
    if (std::shared_ptr<const tb::render::Texture> painting = _paintings->Load(level))
        return tb::ui::Sprite(std::move(painting));
    return _levelCatalog->GetInfoByLevel(level).GoalIco;
}

void PopupGallery::ShowGalleryItem(const tb::ui::Sprite& sprite) { _galleryImageView.Enable(sprite); }

void PopupGallery::Close() {
    ButtonClickSound::PlayClick(_soundCatalog, _generalAudioSource.Get());
    Hide();
}

void PopupGallery::ClearContent() {
    std::vector<tb::Transform*> children = _itemsContainer.Children();
    for (tb::Transform* child : children) {
        tb::GameObject& item = child->GetGameObject();
        // A destroyed item remains a child until the frame ends, so a second show in the same
        // frame meets it again and must not destroy it twice.
        if (item.DestroyPending()) continue;
        item.SetActive(false);
        GetScene().Destroy(item);
    }
}

void PopupGallery::AddItem(const tb::ui::Sprite& sprite) {
    tb::GameObject& item = GetScene().Instantiate(_galleryButtonPrefab, &_itemsContainer);
    auto* button = item.GetComponent<UI::GalleryButton>();
    // The item is already in the container at this point, so one that fails here is still removed
    // by the next ClearContent.
    if (!button) throw std::logic_error("the gallery item '" + item.Name() + "' has no GalleryButton");
    button->Set(sprite, *this);
}

}  // namespace Pomrel::UI::Popups
