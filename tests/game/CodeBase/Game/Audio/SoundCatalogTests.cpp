/*
 * Loads sound catalogues from JSON and checks both the clips that come out and the errors for bad
 * input. The first test reads the real catalogue of the content folder; the others write small
 * catalogues into a temporary folder and expect a runtime_error whose text names the file and,
 * where it applies, the member or clip at fault. Clips are loaded through an audio system with a
 * Null output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/services/TempFolder.h"
#include "engine/core/ContentRoot.h"

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace Pomrel::Catalogs {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(TINTBALL_CONTENT_DIR) / "sounds";

struct SoundCatalogTest : testing::Test {
    tb::audio::AudioSystem audio{tb::audio::AudioOutput::Null};
};

TEST_F(SoundCatalogTest, ContentCatalogueLoadsEveryClip) {
    SoundCatalog catalog = SoundCatalog::Load(audio, tb::ContentRoot(TINTBALL_CONTENT_DIR), kSounds / "catalog.json");
    const auto& play = catalog.GameplaySoundCatalog;
    const auto& ui = catalog.UISoundCatalog;
    // The bounds are in seconds and loose on purpose: they catch a clip filed under the wrong
    // member or cut short, not a small edit.
    struct Expected {
        const tb::audio::AudioClip* Clip;
        const char* Name;
        float MinSeconds;
        float MaxSeconds;
    };
    for (Expected e :
         {Expected{play.BackgroundMusic, "background-music", 8, 60},
          Expected{play.BallPaint, "ball-paint", 1, 5}, Expected{play.BallRoll, "ball-roll", 1, 5},
          Expected{play.BallExplosion, "ball-explosion", 0.3f, 3}, Expected{ui.Win, "win", 0.5f, 4},
          Expected{ui.Lose, "lose", 0.5f, 4}, Expected{ui.DefaultClick, "click", 0.01f, 0.3f}}) {
        // ASSERT ends the test here on a null clip, because the lines below dereference it.
        ASSERT_NE(e.Clip, nullptr) << e.Name;
        EXPECT_EQ(e.Clip->Name(), e.Name);
        EXPECT_EQ(e.Clip->Channels(), 1) << e.Name;
        EXPECT_GE(e.Clip->Length(), e.MinSeconds) << e.Name;
        EXPECT_LE(e.Clip->Length(), e.MaxSeconds) << e.Name;
    }
}

TEST_F(SoundCatalogTest, CatalogueMissingAClipFailsNamingTheFileAndTheMember) {
    tb::test::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it. There is no x.ogg either, yet the error has to be about the absent BallPaint
    // member.
    std::ofstream(folder / "catalog.json") << R"({"GameplaySoundCatalog": {"BackgroundMusic": "x.ogg"}})";
    std::string file = (folder / "catalog.json").string();
    EXPECT_THAT([&] { SoundCatalog::Load(audio, tb::ContentRoot(folder.Path()), folder / "catalog.json"); },
                ThrowsMessage<std::runtime_error>(
                    AllOf(HasSubstr(file), HasSubstr("GameplaySoundCatalog.BallPaint"))));
}

TEST_F(SoundCatalogTest, UnreadableOrBrokenCatalogueFailsNamingTheFile) {
    tb::test::TempFolder folder;
    // The text stops after the colon, so it is not valid JSON; missing.json is never created.
    std::ofstream(folder / "broken.json") << R"({"UISoundCatalog": )";
    for (const char* name : {"missing.json", "broken.json"}) {
        std::string file = (folder / name).string();
        EXPECT_THAT([&] { SoundCatalog::Load(audio, tb::ContentRoot(folder.Path()), folder / name); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("the sound catalogue " + file)))
            << name;
    }
}

// Only plain files of the content folder are opened: nothing elsewhere, and no FIFO, which would hold
// the decoder for ever.
TEST_F(SoundCatalogTest, ClipsOutsideTheContentFolderOrNotPlainFilesAreRefused) {
    tb::test::TempFolder folder;
    std::filesystem::create_directories(folder / "content/sounds");
    // A real clip is copied, so the refusal cannot be put down to an absent or undecodable file.
    std::filesystem::copy_file(kSounds / "click.ogg", folder / "outside.ogg");
    ASSERT_EQ(mkfifo((folder / "content/sounds/pipe.ogg").c_str(), 0644), 0);
    std::string file = (folder / "content/sounds/catalog.json").string();
    // Seen from content/sounds, the first name climbs to outside.ogg in the temporary folder, the
    // second is absolute, and the third is the FIFO inside the content folder.
    for (const std::string name : {"../../outside.ogg", "/dev/zero", "pipe.ogg"}) {
        // Each pass overwrites the catalogue. The other members name a.ogg, which does not exist,
        // so the check for the name below proves that the error is about the background music.
        std::ofstream(folder / "content/sounds/catalog.json")
            << R"({"GameplaySoundCatalog": {"BackgroundMusic": ")" + name +
                   R"(", "BallPaint": "a.ogg", "BallRoll": "a.ogg", "BallExplosion": "a.ogg"},
                  "UISoundCatalog": {"Win": "a.ogg", "Lose": "a.ogg", "DefaultClick": "a.ogg"}})";
        EXPECT_THAT([&] { SoundCatalog::Load(audio, tb::ContentRoot(folder / "content"), folder / "content/sounds/catalog.json"); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(file), HasSubstr(name))))
            << name;
    }
}

}  // namespace
}  // namespace Pomrel::Catalogs
