/*
 * Checks that a report to either analytics kit goes two ways: as a JSON line appended to the kit's
 * queue file, and as an "analytics" event in the EventLog. Each test makes a kit on the fixture's
 * folder, sends reports, then compares the file with the captured events. A second kit on the same
 * folder stands for the next run. When the queue cannot be used (no folder, a FIFO, a link), the
 * kit warns once and its reports still reach the log.
 */
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Time.h"
#include "engine/services/GameAnalyticsKit.h"
#include "engine/services/PublisherKit.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::MatchesRegex;
using testing::SizeIs;

namespace tb::services {
namespace {

// Parses each line on its own, so a line that is not whole JSON throws and fails the test. A
// missing file gives an empty list.
std::vector<nlohmann::json> QueueLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::string QueueText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order of the members matters: events is built on time and capture on events, and they are
// destroyed in reverse.
struct AnalyticsKitTest : testing::Test {
    test::TempFolder folder;
    Time time;
    EventLog events{time};
    test::EventCapture capture{events};
};

TEST_F(AnalyticsKitTest, DesignEventIsQueuedWithItsTimeAndRecorded) {
    GameAnalyticsKit kit(events, folder.Path());
    kit.DesignEvent("test_event:user_first:key_second:test_key3", 73.0f);

    // The kit is still alive here, so the line must already be in the file and not wait for the
    // kit's end.
    auto lines = QueueLines(folder / "game-analytics.jsonl");
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_EQ(lines[0]["event"], "DesignEvent");
    EXPECT_EQ(lines[0]["name"], "test_event:user_first:key_second:test_key3");
    EXPECT_EQ(lines[0]["value"], 73.0);
    // MatchesRegex has to match the whole text, so the fraction of a second and the closing Z are
    // required.
    EXPECT_THAT(
        lines[0]["time"].get<std::string>(),
        MatchesRegex(R"(20[0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9]+Z)"));

    ASSERT_THAT(capture.Events(), SizeIs(1));
    const Event& e = capture.Events()[0];
    EXPECT_EQ(e.Kind, "analytics");
    // The event is named after the kind of report; the name given by the caller is in the "name"
    // field.
    EXPECT_EQ(e.Name, "DesignEvent");
    EXPECT_EQ(std::get<std::string>(*test::EventCapture::Field(e, "name")),
              "test_event:user_first:key_second:test_key3");
    // 73 is exact both as float and as double, so plain equality works.
    EXPECT_EQ(std::get<double>(*test::EventCapture::Field(e, "value")), 73.0);
}

TEST_F(AnalyticsKitTest, PublisherReportsAreQueuedInOrderWithIdentifiers) {
    PublisherKit kit(events, folder.Path());
    // Each report returns its identifier, counted from 1 in a new queue across all kinds of
    // report. The same number is the "id" of its line.
    EXPECT_EQ(kit.GameplayStarted(), 1u);
    EXPECT_EQ(kit.LevelStarted(13), 2u);
    EXPECT_EQ(kit.LevelCompleted(), 3u);

    auto lines = QueueLines(folder / "publisher-analytics.jsonl");
    ASSERT_THAT(lines, SizeIs(3));
    EXPECT_EQ(lines[0]["event"], "GameplayStarted");
    EXPECT_EQ(lines[1]["event"], "LevelStarted");
    EXPECT_EQ(lines[1]["level"], 13);
    EXPECT_EQ(lines[2]["event"], "LevelCompleted");
    EXPECT_EQ(lines[2]["id"], 3);

    EXPECT_THAT(capture.Names("analytics"), ElementsAre("GameplayStarted", "LevelStarted", "LevelCompleted"));
    EXPECT_EQ(std::get<int64_t>(*test::EventCapture::Field(capture.Events()[1], "level")), 13);
    // A report without arguments has no fields in the log; its identifier is written to the queue
    // line alone.
    EXPECT_TRUE(capture.Events()[0].Fields.empty());
}

TEST_F(AnalyticsKitTest, QueueAppendsAcrossRuns) {
    // Each temporary kit is gone at the end of its statement, so the second finds a queue left by
    // a finished one.
    PublisherKit(events, folder.Path()).GameplayStarted();
    PublisherKit(events, folder.Path()).GameplayStarted();
    EXPECT_THAT(QueueLines(folder / "publisher-analytics.jsonl"), SizeIs(2));
}

TEST_F(AnalyticsKitTest, UnwritableQueueWarnsOnceAndReportsStillReachTheEventLog) {
    test::LogCapture logs;
    // A regular file stands where a parent folder is needed, so the data folder cannot be created,
    // not even by root.
    std::ofstream(folder / "plain-file") << "";
    PublisherKit kit(events, folder / "plain-file" / "data");
    kit.GameplayStarted();
    kit.LevelStarted(1);
    // One warning for two reports: the second failure is silent.
    EXPECT_THAT(logs.Texts(LogLevel::Warning), SizeIs(1));
    EXPECT_THAT(capture.Names("analytics"), ElementsAre("GameplayStarted", "LevelStarted"));
}

TEST_F(AnalyticsKitTest, IdentifiersNeverRepeatWithinTheQueueFileAcrossRuns) {
    // A queue left by runs that each counted from 1.
    std::ofstream(folder / "publisher-analytics.jsonl") << R"({"event":"GameplayStarted","id":1})" "\n"
                                                        << R"({"event":"LevelStarted","level":1,"id":2})" "\n"
                                                        << R"({"event":"GameplayStarted","id":1})" "\n";
    // The file has three lines and a highest id of 2. The next id is 4, one past the number of
    // lines; going on from the highest id would give 3.
    EXPECT_EQ(PublisherKit(events, folder.Path()).GameplayStarted(), 4u);
    PublisherKit later(events, folder.Path());
    EXPECT_EQ(later.GameplayStarted(), 5u);
    EXPECT_EQ(later.LevelStarted(2), 6u);

    std::vector<int> ids;
    for (const auto& line : QueueLines(folder / "publisher-analytics.jsonl")) ids.push_back(line["id"]);
    // Lines already in the file are not renumbered: the second 1 stays, and new ids follow after
    // it.
    EXPECT_THAT(ids, ElementsAre(1, 2, 1, 4, 5, 6));
}

TEST_F(AnalyticsKitTest, QueueThatIsAFifoIsLeftAloneWithOneWarningAndNeverHolds) {
    test::LogCapture logs;
    for (std::string_view name : {GameAnalyticsKit::QueueFileName, PublisherKit::QueueFileName}) {
        // Opening a FIFO for writing normally waits until someone reads it. Nobody does here, so a
        // plain open would hang the test.
        ASSERT_EQ(mkfifo((folder / std::string(name)).c_str(), 0644), 0);
    }
    GameAnalyticsKit game(events, folder.Path());
    game.DesignEvent("a", 1);
    game.DesignEvent("b", 2);
    PublisherKit publisher(events, folder.Path());
    // With no queue to count, identifiers start at 1 and reports go on.
    EXPECT_EQ(publisher.GameplayStarted(), 1u);
    publisher.LevelCompleted();

    // One warning for each kit, though each sent two reports.
    EXPECT_THAT(logs.Texts(LogLevel::Warning), SizeIs(2));
    for (std::string_view name : {GameAnalyticsKit::QueueFileName, PublisherKit::QueueFileName}) {
        // The FIFO is neither removed nor replaced by a file.
        EXPECT_TRUE(std::filesystem::is_fifo(folder / std::string(name))) << name;
    }
    EXPECT_THAT(capture.Names("analytics"), ElementsAre("DesignEvent", "DesignEvent", "GameplayStarted", "LevelCompleted"));
}

// A queue's name taken by a link, to a file outside the folder or to nowhere yet, is never written
// through: nothing outside changes or appears, one warning per queue, and the reports still happen.
TEST_F(AnalyticsKitTest, QueueThatIsALinkIsNeverWrittenThroughWithOneWarning) {
    test::LogCapture logs;
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "outside.jsonl") << "kept\n";
    // The two links fail in different ways if followed: this one would add lines to an existing
    // file, the next would create its missing target.
    std::filesystem::create_symlink(folder / "outside.jsonl", folder / "data" / std::string(GameAnalyticsKit::QueueFileName));
    std::filesystem::create_symlink(folder / "nowhere.jsonl", folder / "data" / std::string(PublisherKit::QueueFileName));
    GameAnalyticsKit game(events, folder / "data");
    game.DesignEvent("a", 1);
    game.DesignEvent("b", 2);
    PublisherKit publisher(events, folder / "data");
    EXPECT_EQ(publisher.GameplayStarted(), 1u);
    publisher.LevelStarted(1);

    EXPECT_EQ(QueueText(folder / "outside.jsonl"), "kept\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.jsonl"));
    ASSERT_THAT(logs.Texts(LogLevel::Warning), SizeIs(2));
    // The first warning belongs to the game kit, which reports before the publisher kit is made.
    EXPECT_THAT(logs.Texts(LogLevel::Warning)[0], testing::HasSubstr("is a link, not a file"));
    EXPECT_THAT(capture.Names("analytics"), ElementsAre("DesignEvent", "DesignEvent", "GameplayStarted", "LevelStarted"));
}

// The queues are the player's alone; one an older version made readable by all is made private.
TEST_F(AnalyticsKitTest, QueuesAreReadableByTheirUserOnly) {
    std::ofstream(folder / std::string(PublisherKit::QueueFileName)) << "";
    // Set outright, since the mode of a file just created depends on the umask. Only the
    // publisher's queue exists beforehand, so the test covers both narrowing an old file and
    // creating a new one.
    std::filesystem::permissions(folder / std::string(PublisherKit::QueueFileName), std::filesystem::perms(0644));
    GameAnalyticsKit(events, folder.Path()).DesignEvent("a", 1);
    PublisherKit(events, folder.Path()).GameplayStarted();
    for (std::string_view name : {GameAnalyticsKit::QueueFileName, PublisherKit::QueueFileName}) {
        struct stat info {};
        ASSERT_EQ(::stat((folder / std::string(name)).c_str(), &info), 0);
        // The mask drops the file type bits; 0600 is read and write for the owner and nothing for
        // others.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

}  // namespace
}  // namespace tb::services
