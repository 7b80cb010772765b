#pragma once

#include <cstdint>

#include "CodeBase/UI/Popups/Popup.h"
#include "engine/core/Template.h"
#include "engine/core/WeakRef.h"

namespace tb {
class Transform;
}
namespace tb::ui {
class Sprite;
}
namespace Pomrel::Catalogs {
class LevelCatalog;
class SoundCatalog;
}  // namespace Pomrel::Catalogs
namespace Pomrel::Game {
class GeneralAudioSource;
class ISaveLoadService;
class PaintingStore;
}  // namespace Pomrel::Game

namespace Pomrel::UI {
class GalleryImageView;
}

namespace Pomrel::UI::Popups {

// The pictures of the finished levels: every show lists one item per level below the current one, in
// order, each with the picture the player painted of it (PaintingStore), or the level's goal picture
// where there is none or it cannot be read (levels past the catalogue's end wrap round to its start).
// The list is built afresh at each show.
class PopupGallery : public Popup {
public:
    // Authored.
    struct Settings {
        // The list's parent; its children are the items.
        tb::Transform* ItemsContainer = nullptr;
        // One item; its root carries a UI::GalleryButton.
        tb::Template GalleryButtonPrefab;
        UI::GalleryImageView* GalleryImageView = nullptr;
    };

    explicit PopupGallery(Settings settings);

    void Construct(Game::ISaveLoadService& saveLoadService, Catalogs::LevelCatalog& levelCatalog,
                   Catalogs::SoundCatalog& soundCatalog, Game::GeneralAudioSource& generalAudioSource,
                   Game::PaintingStore& paintings);

    void Show() override;
    void ShowGalleryItem(const tb::ui::Sprite& sprite);
    // A click, then the plain hide; the HUD is left as it is.
    void Close();

private:
    // The old items go at the end of the frame; they are hidden at once, so the list never shows both.
    void ClearContent();
    void AddItem(const tb::ui::Sprite& sprite);
    // The player's painting of `level`, or its goal picture.
    tb::ui::Sprite PictureOf(int32_t level) const;

    tb::Transform& _itemsContainer;
    tb::Template _galleryButtonPrefab;
    UI::GalleryImageView& _galleryImageView;
    Game::ISaveLoadService* _saveLoadService = nullptr;
    const Catalogs::LevelCatalog* _levelCatalog = nullptr;
    const Catalogs::SoundCatalog* _soundCatalog = nullptr;
    tb::WeakRef<Game::GeneralAudioSource> _generalAudioSource;
    Game::PaintingStore* _paintings = nullptr;
};

}  // namespace Pomrel::UI::Popups
