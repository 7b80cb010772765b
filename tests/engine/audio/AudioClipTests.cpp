/*
 * Writes short sound files into a temporary folder, loads them through an AudioSystem with null
 * output and compares the clips with what was written. A parameterised fixture takes one file per
 * format through that path. A second fixture covers the reuse of a loaded clip and the errors for
 * unreadable or missing files.
 */
#include <sndfile.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/ClipFiles.h"
#include "tests/engine/services/TempFolder.h"
#include "engine/core/ContentRoot.h"

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace tb::audio {
namespace {

struct ClipCase {
    const char* File;
    int Format;
    int Channels;
    int SampleRate;
    double Seconds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClipCase.
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.File; }

class AudioClipFormatTest : public testing::TestWithParam<ClipCase> {
protected:
    test::TempFolder folder;
    AudioSystem audio{AudioOutput::Null};
};

TEST_P(AudioClipFormatTest, DecodesWithItsLength) {
    const ClipCase& c = GetParam();
    test::WriteTone(folder / c.File, c.Format, c.Channels, c.SampleRate, c.Seconds);
    const AudioClip& clip = audio.LoadClip(ContentRoot(folder.Path()), folder / c.File);
    // The length can't be matched exactly: 1.25 s at 22050 Hz is 27562.5 frames, which no file can
    // hold. The tolerance is about 22 frames there.
    EXPECT_NEAR(clip.Length(), c.Seconds, 1e-3);
    EXPECT_EQ(clip.Channels(), c.Channels);
    EXPECT_EQ(clip.SampleRate(), c.SampleRate);
    EXPECT_NE(clip.Buffer(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioClipFormatTest,
    testing::Values(ClipCase{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 0.5},
                    ClipCase{"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 1.25},
                    ClipCase{"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 32000, 0.75}));

struct AudioClipTest : testing::Test {
    test::TempFolder folder;
    AudioSystem audio{AudioOutput::Null};
};

TEST_F(AudioClipTest, SameFileLoadsOnceHoweverItIsSpelled) {
    test::WriteTone(folder / "click.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0.1);
    const AudioClip& first = audio.LoadClip(ContentRoot(folder.Path()), folder / "click.wav");
    // The extra "." makes the path differ as text while it names the same file.
    const AudioClip& second = audio.LoadClip(ContentRoot(folder.Path()), folder.Path() / "." / "click.wav");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.Name(), "click");
}

TEST_F(AudioClipTest, FileThatIsNoSoundFailsNamingTheFile) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(folder / "fake.ogg") << "not a sound";
    std::string path = (folder / "fake.ogg").string();
    EXPECT_THAT(
        [&] { audio.LoadClip(ContentRoot(folder.Path()), folder / "fake.ogg"); },
        ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("cannot load the sound clip"), HasSubstr(path))));
    EXPECT_THAT([&] { audio.LoadClip(ContentRoot(folder.Path()), folder / "missing.wav"); },
                ThrowsMessage<std::runtime_error>(HasSubstr((folder / "missing.wav").string())));
}

}  // namespace
}  // namespace tb::audio
