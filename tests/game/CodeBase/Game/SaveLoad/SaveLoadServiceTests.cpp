/*
 * Tests SaveLoadService on a real KeyValueStore in a temporary folder. A save lets the writers
 * change the progress record, turns it into JSON and stores it under the key Progress; a load
 * merges the stored text into the record in memory and then passes that to the readers. The tests
 * plant text in the store or register small interactors that write to a journal, and then check
 * the record, the log lines, the save events and the files left in the folder. A second world with
 * its own store on the same folder plays the part of the next run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "CodeBase/Game/SaveLoad/IProgressReader.h"
#include "CodeBase/Game/SaveLoad/IProgressWriter.h"
#include "CodeBase/Game/SaveLoad/SaveLoadService.h"
#include "engine/core/World.h"
#include "engine/services/KeyValueStore.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace Pomrel::Game {

// In the record's namespace, with internal linkage, so that the test macros find it.
static bool operator==(const PlayerProgressModel& a, const PlayerProgressModel& b) {
    // A field added to the record needs a term here too, or the round-trip test would not notice
    // its loss.
    return a.Level == b.Level && a.TutorialPassed == b.TutorialPassed && a.SoundEnabled == b.SoundEnabled &&
           a.MusicEnabled == b.MusicEnabled && a.VibrationEnabled == b.VibrationEnabled;
}

namespace {

using Journal = std::vector<std::string>;

// Keeps a copy of the record as it was at the call, so later changes in the service do not show in
// Seen.
class Reader : public IProgressReader {
public:
    Reader(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void LoadProgress(PlayerProgressModel& progress) override {
        _journal.push_back(_name + ".Load");
        Seen = progress;
    }
    PlayerProgressModel Seen;

private:
    Journal& _journal;
    std::string _name;
};

// Level 0 means the writer only notes the call and leaves the record alone.
class Writer : public IProgressWriter {
public:
    Writer(Journal& journal, std::string name, int level = 0)
        : _journal(journal), _name(std::move(name)), _level(level) {}
    void SaveProgress(PlayerProgressModel& progress) override {
        _journal.push_back(_name + ".Save");
        if (_level) progress.Level = _level;
    }

private:
    Journal& _journal;
    std::string _name;
    int _level;
};

// Has both roles in one object, so a single registration must bring it into the save walk and the
// load walk.
class ReaderWriter : public IProgressReader, public IProgressWriter {
public:
    explicit ReaderWriter(Journal& journal) : _journal(journal) {}
    void LoadProgress(PlayerProgressModel&) override { _journal.push_back("Both.Load"); }
    void SaveProgress(PlayerProgressModel&) override { _journal.push_back("Both.Save"); }

private:
    Journal& _journal;
};

// Throws in either role, and so can break both walks from one registration.
class Failing : public IProgressReader, public IProgressWriter {
public:
    void LoadProgress(PlayerProgressModel&) override { throw std::runtime_error("reader broke"); }
    void SaveProgress(PlayerProgressModel&) override { throw std::runtime_error("writer broke"); }
};

// A scene object that reads progress and may be destroyed without removing itself.
class ReaderComponent : public tb::Component, public IProgressReader {
public:
    void LoadProgress(PlayerProgressModel&) override { ++Loads; }
    int Loads = 0;
};

// A file that cannot be opened gives an empty string, so a missing copy shows up as a difference
// in text and not as an exception.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SaveLoadServiceTest : testing::Test {
    std::string Stored() const { return store.GetString("Progress"); }
    // Directory order is unspecified, so callers either expect a single file or search the result.
    std::vector<std::filesystem::path> KeptAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().starts_with("Progress.corrupt-")) found.push_back(entry.path());
        }
        return found;
    }
    // Puts text under the service's key without going through a save. Clearing the log afterwards
    // makes the counts in a test refer only to the load that follows.
    void Store(const std::string& text) {
        store.SetString("Progress", text);
        logs.Clear();
    }

    // Comes before the world and its store, and is therefore destroyed after them: the store's
    // folder lasts as long as the store.
    tb::test::TempFolder folder;
    tb::test::LogCapture logs;
    tb::World world;
    tb::services::KeyValueStore& store =
        world.AddSubsystem<tb::services::KeyValueStore>(world.GetEvents(), folder.Path());
    tb::test::EventCapture events{world.GetEvents()};
    SaveLoadService service;
    Journal journal;
};

TEST_F(SaveLoadServiceTest, StoresTheCompactRecordInFieldOrder) {
    service.PlayerProgress().Level = 3;
    service.PlayerProgress().TutorialPassed = true;
    service.PlayerProgress().SoundEnabled = false;
    service.SaveProgress();

    const std::string expected =
        R"({"Level":3,"TutorialPassed":true,"SoundEnabled":false,"MusicEnabled":true,"VibrationEnabled":true})";
    EXPECT_EQ(Stored(), expected);
    ASSERT_THAT(events.Names("save"), ElementsAre("Progress"));
    EXPECT_EQ(std::get<std::string>(*tb::test::EventCapture::Field(events.Events()[0], "text")), expected);
    // A second store on the same folder has to read the text from disk, which shows that the save
    // did not stay in memory.
    EXPECT_EQ(tb::services::KeyValueStore(world.GetEvents(), folder.Path()).GetString("Progress"), expected);
}

// With nothing stored the readers are still called and get the defaults. Loading must not create
// the store file, so the file's absence is checked as well.
TEST_F(SaveLoadServiceTest, FreshInstallationLoadsDefaultsAndWritesNothingUntilTheFirstSave) {
    Reader reader(journal, "R");
    service.AddInteractor(reader);
    service.LoadProgress();

    EXPECT_THAT(journal, ElementsAre("R.Load"));
    EXPECT_EQ(reader.Seen, PlayerProgressModel());
    EXPECT_EQ(reader.Seen.Level, 1);
    EXPECT_FALSE(reader.Seen.TutorialPassed);
    EXPECT_TRUE(reader.Seen.SoundEnabled && reader.Seen.MusicEnabled && reader.Seen.VibrationEnabled);
    EXPECT_THAT(events.Names("save"), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
}

TEST_F(SaveLoadServiceTest, WritesItsLogLinesThroughTheDebugLogger) {
    service.SaveProgress();
    service.LoadProgress();
    // Stops the test on a wrong count, because the lines are indexed below.
    ASSERT_THAT(logs.Lines(), SizeIs(2));
    EXPECT_EQ(logs.Lines()[0].Level, tb::LogLevel::Info);
    EXPECT_EQ(logs.Lines()[0].Text, "<color=blue>ANALYTICS: </color>Save progress");
    EXPECT_EQ(logs.Lines()[1].Level, tb::LogLevel::Info);
    EXPECT_EQ(logs.Lines()[1].Text, "<color=yellow>GAMEEVENT: </color>Load progress");
}

// Values in memory are set apart from the stored ones. VibrationEnabled is missing from the text
// and keeps its false, TutorialPassed is present and goes from true to false, and the unknown
// member and the different order do no harm.
TEST_F(SaveLoadServiceTest, LoadTakesPresentMembersAndLeavesMissingOnesInMemory) {
    service.PlayerProgress().VibrationEnabled = false;
    service.PlayerProgress().TutorialPassed = true;
    Store(R"({"MusicEnabled":false,"Level":5,"Unknown":{"x":1},"TutorialPassed":false})");
    service.LoadProgress();

    const PlayerProgressModel& progress = service.PlayerProgress();
    EXPECT_EQ(progress.Level, 5);
    EXPECT_FALSE(progress.TutorialPassed);
    EXPECT_TRUE(progress.SoundEnabled);
    EXPECT_FALSE(progress.MusicEnabled);
    EXPECT_FALSE(progress.VibrationEnabled);
    EXPECT_THAT(logs.Texts(tb::LogLevel::Error), IsEmpty());
}

// Each member is judged by itself: the string and the number are passed over and their fields keep
// the defaults, while the valid MusicEnabled beside them is still taken.
TEST_F(SaveLoadServiceTest, MemberOfTheWrongTypeIsIgnoredLikeAMissingOne) {
    Store(R"({"Level":"7","SoundEnabled":0,"MusicEnabled":false})");
    service.LoadProgress();
    EXPECT_EQ(service.PlayerProgress().Level, 1);
    EXPECT_TRUE(service.PlayerProgress().SoundEnabled);
    EXPECT_FALSE(service.PlayerProgress().MusicEnabled);
}

TEST_F(SaveLoadServiceTest, BrokenStoredTextKeepsTheRecordWarnsOnceAndIsKeptAsideBeforeTheNextSave) {
    const std::string broken = R"({"Level":4,"TutorialPa)";
    Store(broken);
    // Differs from both the default 1 and the 4 in the broken text, so a 2 after loading can only
    // be the record left as it was.
    service.PlayerProgress().Level = 2;
    Reader reader(journal, "R");
    service.AddInteractor(reader);

    service.LoadProgress();
    // The second load meets the same text and must add neither another warning nor another copy.
    service.LoadProgress();
    EXPECT_EQ(service.PlayerProgress().Level, 2);
    EXPECT_EQ(reader.Seen.Level, 2);
    ASSERT_THAT(logs.Texts(tb::LogLevel::Warning), SizeIs(1)) << "once per stored text, not at every load";
    EXPECT_THAT(logs.Texts(tb::LogLevel::Warning)[0], HasSubstr("Stored progress is not valid JSON"));
    EXPECT_THAT(logs.Texts(tb::LogLevel::Error), IsEmpty());
    ASSERT_THAT(KeptAside(), SizeIs(1));
    EXPECT_TRUE(logs.Contains("kept as " + KeptAside()[0].string()));

    service.SaveProgress();
    // Ten characters cover the opening brace, the quoted name, the colon and one digit. The save
    // has replaced the broken text in the store, while the copy kept aside still holds it.
    EXPECT_EQ(Stored().substr(0, 10), R"({"Level":2)");
    EXPECT_EQ(ReadFile(KeptAside()[0]), broken);
}

TEST_F(SaveLoadServiceTest, StoredLevelTheRecordCannotHoldIsNamedInAWarningAndKeptAside) {
    // 3.0 is refused for its notation although its value is whole; 2147483648 is one above the
    // largest 32-bit int. The warning quotes each value as it stands in the text, including the
    // quotes around abc.
    const char* levels[] = {"3.0", "2147483648", "1e+30", R"("abc")"};
    for (const char* level : levels) {
        SCOPED_TRACE(level);
        const std::string text = std::string(R"({"Level":)") + level + R"(,"TutorialPassed":true})";
        Store(text);
        // Set again in each round, so that a 6 after the load means the stored level was not
        // taken.
        service.PlayerProgress().Level = 6;
        service.LoadProgress();
        EXPECT_EQ(service.PlayerProgress().Level, 6);
        EXPECT_TRUE(service.PlayerProgress().TutorialPassed);
        EXPECT_THAT(logs.Texts(tb::LogLevel::Warning),
                    ElementsAre(std::string("<color=yellow>GAMEEVENT: </color>Stored progress member Level holds ") +
                                level + ", not a whole number from -2147483648 to 2147483647; it was not taken."));
        auto aside = KeptAside();
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(std::any_of(aside.begin(), aside.end(), [&](const auto& f) { return ReadFile(f) == text; }));
        // Clears the way for the next round, whose search should find only its own copy.
        for (const auto& file : aside) std::filesystem::remove(file);
    }
}

// A level that fits an int but is below 1 is raised to 1 with a warning. The 9 set beforehand
// tells this from a refused level, which would leave the record's own value.
TEST_F(SaveLoadServiceTest, StoredLevelBelowOneIsReadAsOne) {
    for (const char* text : {R"({"Level":0})", R"({"Level":-3})", R"({"Level":-2147483648})"}) {
        service.PlayerProgress().Level = 9;
        Store(text);
        service.LoadProgress();
        EXPECT_EQ(service.PlayerProgress().Level, 1) << text;
        EXPECT_THAT(logs.Texts(tb::LogLevel::Warning), SizeIs(1)) << text;
    }
}

TEST_F(SaveLoadServiceTest, CorruptStoreFileIsKeptAsideAndTheGameStartsWithDefaults) {
    std::filesystem::path file = store.FilePath();
    // Cuts the outer JSON off inside its string. The temporary stream closes at the end of this
    // statement, so the text is on disk before the next store opens the file.
    std::ofstream(file) << "{\"Progress\": \"{\\\"Level\\\":7";
    tb::World next;
    auto& reopened = next.AddSubsystem<tb::services::KeyValueStore>(next.GetEvents(), folder.Path());
    SaveLoadService fresh;
    fresh.LoadProgress();
    EXPECT_EQ(fresh.PlayerProgress(), PlayerProgressModel());
    EXPECT_EQ(reopened.GetString("Progress"), "");
    // The damaged file no longer stands under its own name, so the next save does not overwrite
    // it.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_THAT(logs.Texts(tb::LogLevel::Warning), SizeIs(1));
    EXPECT_THAT(logs.Texts(tb::LogLevel::Error), IsEmpty());
}

// Both values differ from the defaults, so a record that was never loaded could not compare equal.
TEST_F(SaveLoadServiceTest, ProgressSavedInOneRunIsLoadedByTheNext) {
    service.PlayerProgress().Level = 12;
    service.PlayerProgress().VibrationEnabled = false;
    service.SaveProgress();

    tb::World next;
    next.AddSubsystem<tb::services::KeyValueStore>(next.GetEvents(), folder.Path());
    SaveLoadService later;
    later.LoadProgress();
    EXPECT_EQ(later.PlayerProgress(), service.PlayerProgress());
}

// The save walk passes over the plain reader and the load walk over the plain writer. The reader
// is registered twice and so loads twice; one removal takes away one of its registrations, while
// removing the object with both roles ends its loads too.
TEST_F(SaveLoadServiceTest, InteractorsRunInRegistrationOrderEachRoleOncePerRegistration) {
    Reader reader(journal, "R");
    Writer writer(journal, "W");
    ReaderWriter both(journal);
    service.AddInteractor(both);
    service.AddInteractor(reader);
    service.AddInteractor(writer);
    service.AddInteractor(reader);

    service.SaveProgress();
    service.LoadProgress();
    EXPECT_THAT(journal, ElementsAre("Both.Save", "W.Save", "Both.Load", "R.Load", "R.Load"));

    journal.clear();
    service.RemoveInteractor(reader);
    service.RemoveInteractor(both);
    service.LoadProgress();
    EXPECT_THAT(journal, ElementsAre("R.Load"));

    journal.clear();
    service.ClearInteractors();
    service.SaveProgress();
    service.LoadProgress();
    EXPECT_THAT(journal, IsEmpty());
}

// The level set by the writer appears in the text of the same save, which would fail if the text
// were built first.
TEST_F(SaveLoadServiceTest, WritersRunBeforeTheTextIsBuilt) {
    Writer writer(journal, "W", 7);
    service.AddInteractor(writer);
    service.SaveProgress();
    EXPECT_EQ(Stored().substr(0, 10), R"({"Level":7)");
}

TEST_F(SaveLoadServiceTest, SaveWithoutWritersStillStores) {
    service.SaveProgress();
    EXPECT_EQ(
        Stored(),
        R"({"Level":1,"TutorialPassed":false,"SoundEnabled":true,"MusicEnabled":true,"VibrationEnabled":true})");
}

// The failing interactor is registered first, so an empty journal shows that nobody after it was
// called. The exception reaches the caller, and neither a stored text nor a save event is left
// behind.
TEST_F(SaveLoadServiceTest, FailingInteractorEndsTheWalkAndAFailedSaveStoresNothing) {
    Failing failing;
    Reader reader(journal, "R");
    Writer writer(journal, "W");
    service.AddInteractor(failing);
    service.AddInteractor(reader);
    service.AddInteractor(writer);

    EXPECT_THROW(service.SaveProgress(), std::runtime_error);
    EXPECT_THROW(service.LoadProgress(), std::runtime_error);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(Stored(), "");
    EXPECT_THAT(events.Names("save"), IsEmpty());
}

// The adder registers the late reader on each load. The second load therefore adds it again, but
// calls only the one registration that existed when the walk began, hence a single note.
TEST_F(SaveLoadServiceTest, InteractorAddedDuringALoadIsFirstCalledByTheNextOne) {
    Reader late(journal, "Late");
    class Adder : public IProgressReader {
    public:
        Adder(SaveLoadService& service, Reader& late) : _service(service), _late(late) {}
        void LoadProgress(PlayerProgressModel&) override { _service.AddInteractor(_late); }

    private:
        SaveLoadService& _service;
        Reader& _late;
    } adder(service, late);
    service.AddInteractor(adder);

    service.LoadProgress();
    EXPECT_THAT(journal, IsEmpty());
    service.LoadProgress();
    EXPECT_THAT(journal, ElementsAre("Late.Load"));
}

TEST_F(SaveLoadServiceTest, DestroyedSceneReaderThatNeverRemovedItselfIsSkipped) {
    tb::GameObject& object = world.GetScene().CreateObject("Toggle");
    auto& component = object.AddComponent<ReaderComponent>();
    service.AddInteractor(component);
    service.LoadProgress();
    EXPECT_EQ(component.Loads, 1);

    world.GetScene().Destroy(object);
    // Runs a frame so that the destruction is complete; the component reference must not be used
    // afterwards.
    world.Frame(1.0f / 60.0f);
    // Registered behind the destroyed entry, so its note shows that the walk goes on past that
    // entry.
    Reader reader(journal, "R");
    service.AddInteractor(reader);
    service.LoadProgress();
    EXPECT_THAT(journal, ElementsAre("R.Load"));
}

// Stopping at the largest int avoids signed overflow: 2147483646 still goes up by one, 2147483647
// stays.
TEST(PlayerProgressModel, TheLevelAfterTheHighestIsTheHighestAgain) {
    EXPECT_EQ(PlayerProgressModel::LevelAfter(1), 2);
    EXPECT_EQ(PlayerProgressModel::LevelAfter(2147483646), 2147483647);
    EXPECT_EQ(PlayerProgressModel::LevelAfter(2147483647), 2147483647);
}

}  // namespace
}  // namespace Pomrel::Game
