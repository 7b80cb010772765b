/*
 * Checks what the interactor adds around a popup: a click for each operation, and a repeat of the
 * last paint stroke before the popup is hidden. It is built on the paint fixture, so there are
 * real segments whose masks can be read back. The order of painting and hiding cannot be seen from
 * the end result, so a popup with a hook in Hide looks at the mask at that very moment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/PopupManagerInteractor.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/game/AssetPacks/InkSystem/SegmentFixture.h"
#include "engine/core/ContentRoot.h"

namespace Pomrel::UI::Popups {
namespace {

// A popup that lets the test look at the paint the moment it goes.
struct WatchedPopup : Popup {
    // Runs before the base class hides the popup. It may be left empty, in which case Hide does
    // only the base work.
    std::function<void()> OnHide;
    void Hide() override {
        if (OnHide) OnHide();
        Popup::Hide();
    }
};

// The click is a long clip here, so that every one-shot is still playing when the test counts them.
class PopupManagerInteractorTest : public paint::test::SegmentFixture {
protected:
    PopupManagerInteractorTest() {
        catalog.UISoundCatalog.DefaultClick =
            &audio.LoadClip(tb::ContentRoot(TINTBALL_CONTENT_DIR), std::filesystem::path(TINTBALL_CONTENT_DIR) / "sounds" / "background-music.ogg");
        channels.UIButtons_SFXChannel =
            &Scene().CreateObject("UIButtons").AddComponent<tb::audio::AudioSource>();
        // The interactor below is made with the same type, which is how its ShowPopup and
        // HidePopup reach this popup.
        manager._popupsDic.Dictionary = {{PopupType::Settings, &popup}};
        manager.Construct(hud);
        popup.GetGameObject().SetActive(false);
        interactor.Construct(manager, catalog, channels);
    }

    // The member initialisers below already call this. That works because the base fixture, which
    // owns the world, is complete before they run.
    tb::Scene& Scene() { return GetWorld().GetScene(); }
    int Clicks() const { return channels.UIButtons_SFXChannel->OneShotsPlaying(); }

    tb::audio::AudioSystem& audio =
        GetWorld().AddSubsystem<tb::audio::AudioSystem>(tb::audio::AudioOutput::Null);
    Catalogs::SoundCatalog catalog;
    Game::GeneralAudioSource& channels =
        Scene().CreateObject("Channels").AddComponent<Game::GeneralAudioSource>();
    HUD::HudManager& hud = Scene().CreateObject("Hud").AddComponent<HUD::HudManager>();
    WatchedPopup& popup = Scene().CreateObject("Settings").AddComponent<WatchedPopup>();
    PopupManager& manager = Scene().CreateObject("Popups").AddComponent<PopupManager>();
    PopupManagerInteractor& interactor =
        Scene().CreateObject("Opener").AddComponent<PopupManagerInteractor>(PopupType::Settings);
};

TEST_F(PopupManagerInteractorTest, HidingRepeatsTheLastStrokeBeforeThePopupGoesAndEachOperationClicksOnce) {
    // Both segments are made in the same way, so an equal stroke leaves equal texels in both masks
    // and the masks can be compared directly.
    Paintable& painted = AddQuarterSegment("painted");
    Paintable& last = AddQuarterSegment("last");
    painted.Init();
    last.Init();
    // Only `painted` receives this stroke. If the mask of `last` matches it later, hiding must
    // have repeated it there.
    PaintManager::instance().paint(painted, {0.2f, 0, 0.1f}, 0.4f, 0.5f, 0.8f, glm::vec4(1, 1, 0, 1));
    std::vector<uint8_t> stroke = ReadTexels(*painted.GetMask());
    bool paintedBeforeHiding = false;
    // Evaluated inside Hide. A comparison after HidePopup would also pass if the stroke were
    // repeated too late.
    popup.OnHide = [&] { paintedBeforeHiding = ReadTexels(*last.GetMask()) == stroke; };

    interactor.ShowPopup();
    EXPECT_TRUE(popup.GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.GetGameObject().ActiveSelf());
    EXPECT_EQ(Clicks(), 1);

    interactor.HidePopup();
    EXPECT_TRUE(paintedBeforeHiding);
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
    EXPECT_TRUE(hud.GetGameObject().ActiveSelf());
    // The click from opening is still playing, so the one from hiding brings the count to 2.
    EXPECT_EQ(Clicks(), 2);
}

}  // namespace
}  // namespace Pomrel::UI::Popups
