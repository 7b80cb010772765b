#include <sndfile.h>

#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "tests/engine/audio/ClipFiles.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/LogCapture.h"
#include "engine/core/ContentRoot.h"

namespace tb::audio {
namespace {

TEST(AudioSystemTest, NullOutputOpensQuietly) {
    test::LogCapture logs;
    AudioSystem audio(AudioOutput::Null);
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_TRUE(logs.Lines().empty());
}

// Runs in a fresh process (OpenAL picks its driver once per process) where the only driver cannot
// open a device: the system warns once and plays on into nothing, its sources still advancing.
int RunWithoutAnyDevice() {
    setenv("ALSOFT_DRIVERS", "wave", 1);
    test::TempFolder folder;
    test::WriteTone(folder / "loop.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 2.0);
    test::LogCapture logs;
    World world;
    AudioSystem& audio = world.AddSubsystem<AudioSystem>(AudioOutput::Device);
    if (!audio.IsSilent() || logs.Texts(LogLevel::Warning).size() != 1) return 1;
    auto& source = world.GetScene().CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(&audio.LoadClip(ContentRoot(folder.Path()), folder / "loop.wav"));
    source.Play();
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        world.Frame(1.0f / 60.0f);
    }
    return source.Time() > 0.1f && logs.Lines().size() == 1 ? 0 : 2;
}

TEST(AudioSystemDeathTest, WithoutAnyDeviceWarnsOnceAndMixesIntoNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(RunWithoutAnyDevice()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tb::audio
