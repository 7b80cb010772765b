/*
 * Drives the gallery popup from a saved level to the pictures on show: the level is set in the
 * progress, the popup manager opens the popup, and the tests read the list back. A picture's
 * number is held in its texture rectangle, so a list of items turns into a list of integers that
 * can be compared. The fixture hands the popup its level catalogue, sounds and painting store
 * while it is still closed, because opening is what builds the list. Visible items are checked
 * straight after opening, but the child count only a frame later, which leaves time for replaced
 * items to go.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SaveLoad/PaintingStore.h"
#include "CodeBase/UI/GalleryButton.h"
#include "CodeBase/UI/GalleryImageView.h"
#include "CodeBase/UI/HUD/GalleryButton.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupGallery.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/PngFile.h"
#include "tests/game/CodeBase/UI/GameUiFixture.h"
#include "engine/core/ContentRoot.h"
#include "tests/support/LogCapture.h"

namespace Pomrel::UI::Popups {
namespace {

// Goal pictures told apart by their texture rectangle: picture n starts at x = n.
tb::ui::Sprite Picture(int n) { return tb::ui::Sprite(nullptr, tb::ui::Rect{{float(n), 0}, {1, 1}}); }
// The inverse of Picture: Picture(7) has a rectangle that starts at x = 7, so this gives 7. The
// cast loses nothing because small whole numbers are exact in a float.
int PictureNumber(const tb::ui::Sprite& sprite) { return static_cast<int>(sprite.TextureRect().Min.x); }

// Picture n sits at index n - 1, so a list that wraps round the catalogue shows itself by starting
// again at 1.
Catalogs::LevelCatalog TenLevels() {
    Catalogs::LevelCatalog catalog;
    for (int n = 1; n <= 10; ++n) catalog.Levels.push_back({tb::Template(), Picture(n)});
    return catalog;
}

// An item: its own image shows the picture.
tb::Template Item() {
    // The button is built with the image, so the image has to be added first. Listed reads that
    // same image from the item's root object.
    return tb::Template("Item", [](tb::GameObject& root) {
        auto& image = root.AddComponent<tb::ui::Image>();
        root.AddComponent<UI::GalleryButton>(image);
    });
}

// A closed gallery popup with everything it needs, ready for OpenAt. The members below are
// initialised before the constructor body runs, so the body can use audio, channels, hud and
// popups while it wires them.
class GalleryTest : public test::GameUiFixture {
protected:
    GalleryTest() {
        // Clicks counts one-shots that are still playing, so the click has to be a clip that is
        // not over before the count is taken.
        catalog.UISoundCatalog.DefaultClick =
            &audio.LoadClip(tb::ContentRoot(TINTBALL_CONTENT_DIR), std::filesystem::path(TINTBALL_CONTENT_DIR) / "sounds" / "background-music.ogg");
        channels.UIButtons_SFXChannel =
            &scene.CreateObject("UIButtons").AddComponent<tb::audio::AudioSource>();
        tb::GameObject& root = Make("Gallery");
        items = &Make("Items", &root);
        tb::GameObject& view = Make("ImageView", &root);
        picture = &MakeImage("Picture", &view);
        imageView = &view.AddComponent<UI::GalleryImageView>(*picture);
        // The view starts hidden, so a test that finds it active knows that an item or a call to
        // Enable opened it.
        view.SetActive(false);
        gallery = &root.AddComponent<PopupGallery>(
            PopupGallery::Settings{&items->GetTransform(), Item(), imageView});
        // This comes before the popup can be opened, because opening reads the saved level, the
        // goal pictures and the stored paintings.
        gallery->Construct(saveLoad, levels, catalog, channels, paintings);
        // The popup starts closed, so that a check of ActiveSelf after OpenAt says something about
        // ShowPopup.
        root.SetActive(false);
        // The manager finds the popup by this type. No other type is registered here, so the tests
        // open and hide only Gallery.
        popups._popupsDic.Dictionary = {{PopupType::Gallery, gallery}};
        popups.Construct(hud);
    }

    // Sets the level the player is on, not the last one finished: OpenAt(4) lists pictures 1 to 3.
    // The progress is changed in memory, without a load or a save.
    void OpenAt(int level) {
        saveLoad.PlayerProgress().Level = level;
        popups.ShowPopup(PopupType::Gallery);
    }
    // The pictures of the items on show, in list order.
    std::vector<int> Listed() const {
        std::vector<int> numbers;
        for (tb::Transform* child : items->GetTransform().Children()) {
            // Items of an earlier opening may still be children until the frame has passed. They
            // do not count as listed once they are inactive.
            if (!child->GetGameObject().ActiveSelf()) continue;
            numbers.push_back(
                PictureNumber(child->GetGameObject().GetComponent<tb::ui::Image>()->GetSprite()));
        }
        return numbers;
    }
    int Clicks() const { return channels.UIButtons_SFXChannel->OneShotsPlaying(); }

    tb::audio::AudioSystem& audio = world.AddSubsystem<tb::audio::AudioSystem>(tb::audio::AudioOutput::Null);
    Catalogs::LevelCatalog levels = TenLevels();
    Catalogs::SoundCatalog catalog;
    Game::PaintingStore paintings;
    Game::GeneralAudioSource& channels =
        scene.CreateObject("Channels").AddComponent<Game::GeneralAudioSource>();
    HUD::HudManager& hud = scene.CreateObject("Hud").AddComponent<HUD::HudManager>();
    PopupManager& popups = scene.CreateObject("Popups").AddComponent<PopupManager>();
    // These pointers are set in the constructor body and refer to objects that live in the scene,
    // so the fixture never deletes them.
    tb::GameObject* items = nullptr;
    tb::ui::Image* picture = nullptr;
    UI::GalleryImageView* imageView = nullptr;
    PopupGallery* gallery = nullptr;
};

// A player on level L has finished L - 1 levels, and finished level n shows picture (n - 1) % 10 +
// 1. Level 13 thus gives twelve items: 1 to 10, then levels 11 and 12 wrap to pictures 1 and 2. On
// level 1 nothing is finished, and the popup still opens with an empty list.
TEST_F(GalleryTest, ListsTheFinishedLevelsInOrderWrappingRoundTheCatalogue) {
    const struct {
        int Level;
        std::vector<int> Pictures;
    } cases[] = {{1, {}}, {4, {1, 2, 3}}, {13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}}};
    // The popup is not hidden between the cases, so each opening also has to replace the list left
    // by the one before.
    for (const auto& c : cases) {
        OpenAt(c.Level);
        EXPECT_TRUE(gallery->GetGameObject().ActiveSelf());
        EXPECT_EQ(Listed(), c.Pictures) << "level " << c.Level;
        Frames(1);
        // Counts hidden children too, so an old item that was only switched off and never removed
        // would fail here.
        EXPECT_EQ(items->GetTransform().ChildCount(), static_cast<int>(c.Pictures.size()))
            << "level " << c.Level;
    }
}

// A painting the gallery cannot show gives way to the level's goal picture, with one warning for it
// however often the gallery opens; a level without one needs no word at all.
TEST_F(GalleryTest, APaintingThatCannotBeReadShowsTheGoalPictureWithOneWarning) {
    // The whole string is a valid picture of one pixel. Level 2 gets only its first half, a file
    // that begins like a picture and ends too soon.
    std::string png = tb::render::EncodePng(1, 1, std::vector<uint8_t>{255, 0, 0, 255});
    const struct {
        int Level;
        // Spoil puts something unreadable where the level's painting belongs, and Says is the part
        // of the warning that gives the reason.
        std::function<void(const std::filesystem::path&)> Spoil;
        std::string Says;
    } cases[] = {
        {1, [](const auto& file) { std::ofstream(file) << "not a picture"; }, "is not a picture"},
        {2, [&](const auto& file) { std::ofstream(file, std::ios::binary) << png.substr(0, png.size() / 2); },
         "is not a picture"},
        {3, [](const auto& file) { std::filesystem::create_directory(file); }, "is a folder, not a file"},
        {4,
         [](const auto& file) {
             // Only the width is over the limit, by one pixel. A pixel takes four bytes, so with
             // the 1024 named in the warning the buffer holds 1025 * 4 = 4100 bytes.
             std::ofstream(file, std::ios::binary)
                 << tb::render::EncodePng(Game::PaintingStore::MaxSide + 1, 1,
                                          std::vector<uint8_t>((Game::PaintingStore::MaxSide + 1) * 4, 255));
         },
         "more than 1024 a side"},
        {5,
         [](const auto& file) {
             // One byte over the limit. The content is no picture either, so the expected text
             // also shows that the size is the reason given, not the content.
             std::ofstream(file, std::ios::binary) << std::string(Game::PaintingStore::MaxFileSize + 1, 'x');
         },
         "is larger than"},
    };
    for (const auto& c : cases) c.Spoil(paintings.FileOf(c.Level));
    // The capture starts once the files are in place, so it holds only what opening the gallery
    // logs.
    tb::test::LogCapture log;
    // Level 7 lists levels 1 to 6. The first five have a spoiled file and the sixth has none, so
    // it must show its goal picture without adding a warning.
    OpenAt(7);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    std::vector<std::string> warnings = log.Texts(tb::LogLevel::Warning);
    // An assertion, because the loop below indexes the warnings by case. They come in list order,
    // so warnings[i] belongs to cases[i].
    ASSERT_EQ(warnings.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_THAT(warnings[i], testing::HasSubstr(paintings.FileOf(cases[i].Level).filename().string()));
        EXPECT_THAT(warnings[i], testing::HasSubstr(cases[i].Says));
        EXPECT_THAT(warnings[i], testing::HasSubstr("goal picture is shown instead"));
    }
    popups.HidePopup(PopupType::Gallery, true);
    // The files are still spoiled and the log was not cleared, so the goal pictures must appear
    // again while the number of warnings stays at five.
    OpenAt(7);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(log.Texts(tb::LogLevel::Warning).size(), std::size(cases)) << "not again";
}

TEST_F(GalleryTest, ReopeningRebuildsTheListInsteadOfAddingToIt) {
    OpenAt(4);
    popups.HidePopup(PopupType::Gallery, true);
    OpenAt(4);
    // Read before a frame passes: leftovers from the first opening would make the list 1, 2, 3, 1,
    // 2, 3.
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3})) << "the old items are out of the list at once";
    Frames(1);
    EXPECT_EQ(items->GetTransform().ChildCount(), 3);
}

TEST_F(GalleryTest, AnItemOpensItsPictureLargeWithASpringAndTheViewShrinksAwayWhenDismissed) {
    OpenAt(3);
    Frames(1);
    // Level 3 lists pictures 1 and 2, so the child at index 1 holds picture 2.
    items->GetTransform().GetChild(1)->GetGameObject().GetComponent<UI::GalleryButton>()->ShowGalleryItem();
    EXPECT_TRUE(imageView->GetGameObject().ActiveSelf());
    EXPECT_EQ(PictureNumber(picture->GetSprite()), 2);
    // The growth has to start from nothing, or the picture would flash at full size before the
    // first step.
    EXPECT_EQ(picture->GetTransform().LocalScale(), glm::vec3(0));
    float largest = 0;
    // The scale is sampled every frame because the overshoot exists only on the way. The end value
    // is exactly 1, so a check at the end would pass for a plain ease as well.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        largest = std::max(largest, picture->GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.01f) << "it overshoots";
    EXPECT_EQ(picture->GetTransform().LocalScale(), glm::vec3(1));

    imageView->Disable();
    // Half way through the shrink the view must still be active, since switching it off then would
    // cut the movement short. The next wait brings the total to one and a half times ScaleSeconds,
    // past the end.
    RunFor(UI::GalleryImageView::ScaleSeconds / 2);
    EXPECT_TRUE(imageView->GetGameObject().ActiveSelf());
    RunFor(UI::GalleryImageView::ScaleSeconds);
    EXPECT_FALSE(imageView->GetGameObject().ActiveSelf());
}

// A picture opened again while the last one shrinks away stays open.
TEST_F(GalleryTest, OpeningWhileTheViewShrinksKeepsItOpen) {
    // The popup itself stays closed here. ActiveSelf reports the view's own flag, whatever the
    // state of its parent.
    imageView->Enable(Picture(5));
    RunFor(0.5f);
    imageView->Disable();
    RunFor(0.2f);
    // Comes while the shrink is under way. The long wait that follows gives the first shrink time
    // to end: if it could still switch the view off, the check below would see it.
    imageView->Enable(Picture(6));
    RunFor(1);
    EXPECT_TRUE(imageView->GetGameObject().ActiveSelf());
    EXPECT_EQ(picture->GetTransform().LocalScale(), glm::vec3(1));
}

// Opening through the manager hides the HUD and makes no click, so the single click counted comes
// from Close. Close hides the popup alone and does not bring the HUD back.
TEST_F(GalleryTest, ClosingClicksOnceAndLeavesTheHudAsItIs) {
    OpenAt(2);
    EXPECT_FALSE(hud.GetGameObject().ActiveSelf());
    gallery->Close();
    EXPECT_FALSE(gallery->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.GetGameObject().ActiveSelf());
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(GalleryTest, TheHudButtonShowsOncePastTheFirstLevel) {
    tb::GameObject& object = Make("GalleryButton");
    auto& button = object.AddComponent<HUD::GalleryButton>();
    button.Construct(saveLoad);
    object.SetActive(false);
    object.SetActive(true);  // registers once, however often it is enabled
    // The level goes down as well as up, so the button has to hide again after being shown. It
    // also has to hear of a load while its own object is inactive, or the step from 1 to 2 could
    // not show it.
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}, {1, false}, {13, true}};
    for (auto [level, shown] : cases) {
        StoreProgress(level);
        saveLoad.LoadProgress();
        EXPECT_EQ(object.ActiveSelf(), shown) << "level " << level;
    }
}

}  // namespace
}  // namespace Pomrel::UI::Popups
