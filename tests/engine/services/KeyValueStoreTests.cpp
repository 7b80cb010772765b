/*
 * Checks a store of named texts that writes its JSON file anew at each SetString. Tests set texts
 * through one store and open another on the same folder to see what the next run would read. A
 * save goes through a temporary file, so tests that kill a writer or run two at once expect whole
 * records. A store file that cannot be used is moved aside with one warning and the store starts
 * empty. A save that fails leaves the text in memory, marked as unsaved, and records no event.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/Time.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/KeyValueStore.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

namespace tb::services {
namespace {

// A file that cannot be opened reads as an empty text.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The order of the result is not defined, as directory_iterator promises none.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

// Each Open reads the folder anew and reports to the same events and logs, so a second call stands
// for the next run and its warnings are counted with the first.
struct KeyValueStoreTest : testing::Test {
    KeyValueStore Open() { return KeyValueStore(events, folder.Path()); }
    std::filesystem::path StoreFile() const { return folder.Path() / std::string(KeyValueStore::FileName); }

    test::TempFolder folder;
    Time time;
    EventLog events{time};
    test::LogCapture logs;
};

TEST_F(KeyValueStoreTest, FreshFolderGivesEmptyTextsAndCreatesNoFile) {
    KeyValueStore store = Open();
    // A key that was never set is an empty text and not an error.
    EXPECT_EQ(store.GetString("Progress"), "");
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
    EXPECT_THAT(logs.Lines(), IsEmpty());
}

TEST_F(KeyValueStoreTest, TextSetIsOnDiskAtOnceAndReadByTheNextRun) {
    {
        KeyValueStore store = Open();
        store.SetString("Progress", R"({"Level":3})");
        store.SetString("Other", "x");
        EXPECT_EQ(store.GetString("Progress"), R"({"Level":3})");
    }
    auto json = nlohmann::json::parse(ReadFile(StoreFile()));
    // The value of "Progress" looks like JSON but is stored as a string, not as a nested object.
    EXPECT_EQ(json, (nlohmann::json{{"Other", "x"}, {"Progress", R"({"Level":3})"}}));
    EXPECT_EQ(Open().GetString("Progress"), R"({"Level":3})");
    // The temporary file is gone once a save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPath(StoreFile())));
}

TEST_F(KeyValueStoreTest, EachSetIsRecordedAsASaveNamedAfterTheKey) {
    test::EventCapture capture(events);
    KeyValueStore store = Open();
    store.SetString("Progress", "abc");
    ASSERT_THAT(capture.Events(), SizeIs(1));
    const Event& save = capture.Events()[0];
    EXPECT_EQ(save.Kind, "save");
    EXPECT_EQ(save.Name, "Progress");
    // Field gives a null pointer when the field is missing; ASSERT ends the test before the next
    // line would dereference it.
    ASSERT_NE(test::EventCapture::Field(save, "text"), nullptr);
    EXPECT_EQ(std::get<std::string>(*test::EventCapture::Field(save, "text")), "abc");
}

TEST_F(KeyValueStoreTest, LeftoverHalfWrittenTempFileIsIgnoredAndReplaced) {
    Open().SetString("Progress", "old whole record");
    // What a process that died halfway through a save would leave behind. The store file beside it
    // is still the old whole one.
    WriteFile(AtomicFile::TempPath(StoreFile()), R"({"Progress": "new but cut o)");

    KeyValueStore store = Open();
    EXPECT_EQ(store.GetString("Progress"), "old whole record");
    store.SetString("Progress", "new");
    EXPECT_EQ(Open().GetString("Progress"), "new");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPath(StoreFile())));
    // Such a leftover is no cause for a warning.
    EXPECT_THAT(logs.Lines(), IsEmpty());
}

// A value whose two ends say which write it came from, so a mix of two writes shows.
std::string Payload(int n) {
    // The middle is 1 << 19 = 524288 letters: long enough that a save can be interrupted, and half
    // the size limit of the store file, so it can be read back. The letter changes with n, for
    // example 27 % 26 = 1 gives 'b'.
    return "begin:" + std::to_string(n) + ":" + std::string(1 << 19, static_cast<char>('a' + n % 26)) +
           ":end:" + std::to_string(n);
}

bool IsWholePayload(const std::string& text) {
    if (!text.starts_with("begin:")) return false;
    // stoi stops at the colon after the number. Building the payload again from that number checks
    // the middle and the end as well.
    int n = std::stoi(text.substr(6));
    return text == Payload(n);
}

// The body of a forked child. It makes its own log and store, and as it does not return, the child
// cannot run on into the rest of the tests. It ends when the parent kills it.
[[noreturn]] void SaveForever(const std::filesystem::path& folder) {
    Time time;
    EventLog events(time);
    KeyValueStore store(events, folder);
    for (int n = 1;; ++n) store.SetString("Progress", Payload(n));
}

TEST_F(KeyValueStoreTest, ProcessKilledWhileSavingLeavesAWholeRecord) {
    // A whole record is there before the first child starts, so a child killed before its first
    // save leaves one to find too.
    Open().SetString("Progress", Payload(0));
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(folder.Path());
        // The wait grows from 2000 to 2000 + 11 * 2700 = 31700 microseconds, so that the kills
        // fall at different moments of a save.
        usleep(static_cast<useconds_t>(2000 + round * 2700));
        // SIGKILL cannot be caught, so the child has no chance to finish or tidy up. Waiting for
        // it then makes sure that it is gone before the folder is read.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        std::string stored = Open().GetString("Progress");
        EXPECT_TRUE(IsWholePayload(stored)) << "round " << round << ": " << stored.substr(0, 40);
    }
    // Opening a store on a broken file would have moved it to such a name, so none may exist after
    // twelve rounds.
    EXPECT_THAT(FilesStartingWith(folder.Path(), "store.json.corrupt"), IsEmpty());
    EXPECT_THAT(logs.Texts(LogLevel::Error), IsEmpty());
}

struct CorruptCase {
    const char* Label;
    const char* Text;
};

// GoogleTest finds this by argument lookup and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.Label; }

class CorruptStoreFileTest : public KeyValueStoreTest, public testing::WithParamInterface<CorruptCase> {};

// The broken file must be moved, not copied or deleted: its bytes are found under the new name,
// and the warning gives both paths.
TEST_P(CorruptStoreFileTest, IsKeptAsideWithOneWarningAndTheStoreStartsEmpty) {
    const std::string broken = GetParam().Text;
    WriteFile(StoreFile(), broken);

    KeyValueStore store = Open();
    EXPECT_EQ(store.GetString("Progress"), "");
    auto aside = FilesStartingWith(folder.Path(), "store.json.corrupt-");
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_EQ(ReadFile(aside[0]), broken);
    ASSERT_THAT(logs.Lines(), SizeIs(1));
    EXPECT_EQ(logs.Lines()[0].Level, LogLevel::Warning);
    EXPECT_THAT(logs.Lines()[0].Text, HasSubstr(StoreFile().string()));
    EXPECT_THAT(logs.Lines()[0].Text, HasSubstr("kept as " + aside[0].string()));

    store.SetString("Progress", "fresh");
    EXPECT_EQ(Open().GetString("Progress"), "fresh");
    // Later saves leave the file set aside as it was.
    EXPECT_EQ(ReadFile(aside[0]), broken);
}

// The first text is cut inside a string and the second holds no value at all. The other two are
// valid JSON of the wrong shape: an array, and an object whose value is not a text. The labels
// become parts of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, CorruptStoreFileTest,
                         testing::Values(CorruptCase{"NotJson", "{\"Progress\": \"{\\\"Lev"},
                                         CorruptCase{"Empty", ""},
                                         CorruptCase{"NotAnObject", "[\"Progress\"]"},
                                         CorruptCase{"ValueNotText", R"({"Progress": {"Level": 3}})"}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(KeyValueStoreTest, SecondCorruptFileInTheSameSecondGetsItsOwnAsideName) {
    WriteFile(StoreFile(), "broken one");
    // Opening is enough to move a broken file aside; no text has to be asked for.
    Open();
    WriteFile(StoreFile(), "broken two");
    Open();
    auto aside = FilesStartingWith(folder.Path(), "store.json.corrupt-");
    // On POSIX, renaming onto an existing file replaces it without an error, so a shared name
    // would lose the first file.
    ASSERT_THAT(aside, SizeIs(2));
    EXPECT_NE(ReadFile(aside[0]), ReadFile(aside[1]));
}

TEST_F(KeyValueStoreTest, UnwritableFolderWarnsOnceAndKeepsTextsInMemory) {
    WriteFile(folder / "plain-file", "");
    KeyValueStore store(events, folder / "plain-file" / "data");
    store.SetString("Progress", "one");
    store.SetString("Progress", "two");
    EXPECT_EQ(store.GetString("Progress"), "two");
    // One line covers both failed saves and the opening.
    ASSERT_THAT(logs.Lines(), SizeIs(1));
    EXPECT_EQ(logs.Lines()[0].Level, LogLevel::Warning);
    EXPECT_THAT(logs.Lines()[0].Text, StartsWith("Cannot write the store file"));
}

namespace fs = std::filesystem;

// Make puts something other than a usable file at the store's path. Problem is the text expected
// in the warning, and Kept the type expected under the name it is moved to. Make is a plain
// function pointer, so the lambdas below cannot capture anything.
struct OddFile {
    const char* Label;
    void (*Make)(const fs::path& file);
    const char* Problem;
    fs::file_type Kept;
};

void PrintTo(const OddFile& c, std::ostream* out) { *out << c.Label; }

class OddStoreFileTest : public KeyValueStoreTest, public testing::WithParamInterface<OddFile> {};

// Each of these would stop, hang or flood a plain read of the file.
TEST_P(OddStoreFileTest, IsKeptAsideUnreadWithOneLineNamingIt) {
    GetParam().Make(StoreFile());
    KeyValueStore store = Open();
    EXPECT_EQ(store.GetString("Progress"), "");
    auto aside = FilesStartingWith(folder.Path(), "store.json.corrupt-");
    ASSERT_THAT(aside, SizeIs(1));
    // symlink_status looks at the link itself. For a link, status would report the target, which
    // may be a device or missing.
    EXPECT_EQ(fs::symlink_status(aside[0]).type(), GetParam().Kept);
    ASSERT_THAT(logs.Lines(), SizeIs(1));
    EXPECT_EQ(logs.Lines()[0].Level, LogLevel::Warning);
    EXPECT_THAT(logs.Lines()[0].Text, HasSubstr(StoreFile().string() + " " + GetParam().Problem));

    // The path is free again once the odd file has moved, so saving works as in a new folder.
    store.SetString("Progress", "fresh");
    EXPECT_EQ(Open().GetString("Progress"), "fresh");
}

// Opening a FIFO to read waits for a writer, and /dev/zero has no end. A dangling link counts as
// missing for a check that follows links. The last file holds 1048576 spaces and two braces,
// 1048578 bytes: an empty JSON object, so its size is the one thing wrong with it.
INSTANTIATE_TEST_SUITE_P(
    Files, OddStoreFileTest,
    testing::Values(
        OddFile{"Folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "is a folder, not a file",
                fs::file_type::directory},
        OddFile{"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "is a FIFO, not a file",
                fs::file_type::fifo},
        OddFile{"LinkToAnEndlessDevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                "is a link, not a file", fs::file_type::symlink},
        OddFile{"DanglingLink", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "nowhere", f); },
                "is a link, not a file", fs::file_type::symlink},
        OddFile{"TooLarge",
                [](const fs::path& f) { WriteFile(f, "{" + std::string(KeyValueStore::MaxFileSize, ' ') + "}"); },
                "is larger than 1048576 bytes", fs::file_type::regular}),
    [](const auto& info) { return std::string(info.param.Label); });

// A store that is a link to a file elsewhere is not read through: none of that file's texts are taken,
// and the file is not written either, however often the game saves.
TEST_F(KeyValueStoreTest, AStoreLinkedToAFileElsewhereIsSetAsideUnread) {
    test::TempFolder elsewhere;
    const std::string outside = R"({"Progress": "someone else's", "Secret": "x"})";
    WriteFile(elsewhere / "store.json", outside);
    fs::create_symlink(elsewhere / "store.json", StoreFile());
    KeyValueStore store = Open();
    EXPECT_EQ(store.GetString("Progress"), "");
    EXPECT_EQ(store.GetString("Secret"), "");
    store.SetString("Progress", "mine");
    EXPECT_EQ(ReadFile(elsewhere / "store.json"), outside);
    // The save made a new regular file at the store's path, and the link was moved away with its
    // target untouched.
    EXPECT_EQ(fs::symlink_status(StoreFile()).type(), fs::file_type::regular);
    EXPECT_THAT(logs.Texts(LogLevel::Warning), SizeIs(1));
}

// Files written for the player are theirs alone, whatever the process's umask.
TEST_F(KeyValueStoreTest, TheStoreIsWrittenReadableByItsUserOnly) {
    // With this umask a file created with the usual 0666 would be 0644, readable by others, so
    // 0600 has to come from the store. The umask belongs to the whole process, hence the restore.
    mode_t old = ::umask(022);
    Open().SetString("Progress", "x");
    ::umask(old);
    struct stat info {};
    ASSERT_EQ(::stat(StoreFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Two processes saving into one folder at once (no lock between them here) each write a temporary file of
// their own: a reader of the store file sees one whole record or the other, never a mix or a cut one.
TEST_F(KeyValueStoreTest, TwoProcessesSavingAtOnceNeverLeaveAMixedFile) {
#if defined(__EMSCRIPTEN__)
    // GTEST_SKIP returns from the test, so the fork below is not reached on this platform.
    GTEST_SKIP() << "no child processes";
#endif
    // Written before the writers start, so that the first read already finds a whole record.
    Open().SetString("Progress", Payload(0));
    pid_t writers[2];
    for (pid_t& writer : writers) {
        writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) SaveForever(folder.Path());
    }
    // The store's text is the payload between fixed ends, so a whole file is told without parsing it:
    // the more reads, the surer a torn file would be seen.
    const std::string head = "{\n  \"Progress\": \"", tail = "\"\n}\n";
    int torn = 0, read = 0;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
         std::chrono::steady_clock::now() < end; ++read) {
        // Reads the file directly: opening a store here would move a broken file aside and disturb
        // the writers.
        std::string text = ReadFile(StoreFile());
        // The payload has only letters, digits and colons, which JSON does not escape, so its
        // bytes stand unchanged between head and tail. Both depend on the store's two-space
        // indentation and single key; with another layout every read would count as torn.
        bool whole = text.starts_with(head) && text.ends_with(tail) &&
                     IsWholePayload(text.substr(head.size(), text.size() - head.size() - tail.size()));
        if (!whole) ++torn;
    }
    for (pid_t writer : writers) {
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
    }
    EXPECT_EQ(torn, 0) << "of " << read << " reads";
    // Without enough reads, zero torn files would prove nothing.
    EXPECT_GT(read, 10);
}

TEST_F(KeyValueStoreTest, StoreFileOfExactlyTheSizeLimitIsRead) {
    std::string record = R"({"Progress":"x"})";
    // JSON allows spaces after the value, so the 16 bytes of the record and 1048560 spaces still
    // parse. The limit is inclusive: one byte more would be too large.
    WriteFile(StoreFile(), record + std::string(KeyValueStore::MaxFileSize - record.size(), ' '));
    EXPECT_EQ(Open().GetString("Progress"), "x");
    EXPECT_THAT(logs.Lines(), IsEmpty());
}

// Break makes the saves that follow fail, and Mend undoes it so that the same store can save
// again.
struct SaveFailure {
    const char* Label;
    void (*Break)(const fs::path& folder);
    void (*Mend)(const fs::path& folder);
};

void PrintTo(const SaveFailure& c, std::ostream* out) { *out << c.Label; }

// TempPath gives the same name for each call within this process, so the cases below can block the
// very name that the store is about to write.
fs::path TempIn(const fs::path& folder) { return AtomicFile::TempPath(folder / std::string(KeyValueStore::FileName)); }

// Root writes into a read-only folder all the same.
bool FolderRefusesNewFiles(const fs::path& folder) {
    // Tries to create a file, because permission bits alone do not tell what root may do. The
    // probe is removed again if it was created.
    fs::path probe = folder / "probe";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) return true;
    ::close(fd);
    fs::remove(probe);
    return false;
}

class FailedSaveTest : public KeyValueStoreTest, public testing::WithParamInterface<SaveFailure> {};

TEST_P(FailedSaveTest, IsNotRecordedWarnsOnceAndCountsAsUnsavedUntilASaveSucceeds) {
    test::EventCapture capture(events);
    KeyValueStore store = Open();
    store.SetString("Progress", "on disk");
    GetParam().Break(folder.Path());
    // Neither a refusing folder nor a taken temporary name means that Break had no effect, and the
    // saves would succeed. Mend runs before the skip to give the folder its permissions back.
    if (!FolderRefusesNewFiles(folder.Path()) && !fs::exists(fs::symlink_status(TempIn(folder.Path())))) {
        GetParam().Mend(folder.Path());
        GTEST_SKIP() << "this user may write into a read-only folder";
    }
    // In the read-only case nothing is there, and the comparison further down then shows that the
    // failed saves left no temporary file.
    fs::file_type takenBy = fs::symlink_status(TempIn(folder.Path())).type();

    store.SetString("Progress", "lost one");
    store.SetString("Progress", "lost two");
    // The store answers with the latest text although neither save reached the disk.
    EXPECT_EQ(store.GetString("Progress"), "lost two");
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_THAT(capture.Names("save"), ElementsAre("Progress")) << "only the save that reached the disk";
    ASSERT_THAT(logs.Lines(), SizeIs(1));
    EXPECT_EQ(logs.Lines()[0].Level, LogLevel::Warning);
    EXPECT_THAT(logs.Lines()[0].Text, HasSubstr(StoreFile().string()));
    EXPECT_THAT(logs.Lines()[0].Text, HasSubstr("progress is not being saved"));
    EXPECT_EQ(fs::symlink_status(TempIn(folder.Path())).type(), takenBy) << "what holds the temp name stays";
    // A new store still finds the earlier record: the failed saves did not touch the store file.
    EXPECT_EQ(Open().GetString("Progress"), "on disk");

    GetParam().Mend(folder.Path());
    // The same store recovers without being opened again; the first save after Mend clears the
    // unsaved state.
    store.SetString("Progress", "saved");
    EXPECT_FALSE(store.HasUnsavedChanges());
    // Two events in all, for "on disk" and "saved". The two lost texts are not recorded
    // afterwards.
    EXPECT_THAT(capture.Names("save"), ElementsAre("Progress", "Progress"));
    EXPECT_EQ(Open().GetString("Progress"), "saved");
}

// A folder at the temporary name cannot be opened for writing, and a FIFO without a reader would
// make a plain open wait. Mode 0555 forbids new files in the folder while the store file in it can
// still be read.
INSTANTIATE_TEST_SUITE_P(
    Causes, FailedSaveTest,
    testing::Values(
        SaveFailure{"TempNameTakenByAFolder", [](const fs::path& f) { fs::create_directory(TempIn(f)); },
                    [](const fs::path& f) { fs::remove(TempIn(f)); }},
        SaveFailure{"TempNameTakenByAFifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(TempIn(f).c_str(), 0644), 0); },
                    [](const fs::path& f) { fs::remove(TempIn(f)); }},
        SaveFailure{"FolderMadeReadOnly", [](const fs::path& f) { fs::permissions(f, fs::perms(0555)); },
                    [](const fs::path& f) { fs::permissions(f, fs::perms(0755)); }}),
    [](const auto& info) { return std::string(info.param.Label); });

}  // namespace
}  // namespace tb::services
