/*
 * Checks that an analytics report reaches the publisher kit first and the log second, and that a
 * failing kit leaves no log line. The journal listens to the world's event log and to the global
 * log at once and writes both into one list, which makes their relative order testable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "CodeBase/Gameplay/Services/OrvanAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/PublisherKit.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace Pomrel::Gameplay::Services {
namespace {

// Kit reports and log lines in the one order they happened.
class Journal {
public:
    explicit Journal(tb::EventLog& events) : _events(events) {
        _listener = events.AddListener([this](const tb::Event& e) {
            std::string entry = "kit " + e.Name;
            // Fields are read as 64-bit integers; a field of another type would make std::get
            // throw.
            for (const auto& field : e.Fields)
                entry += " " + field.Key + "=" + std::to_string(std::get<int64_t>(field.Value));
            _entries.push_back(entry);
        });
        _sink = tb::Log::AddSink([this](tb::LogLevel level, std::string_view text) {
            _entries.push_back(std::string(tb::Log::LevelName(level)) + " " + std::string(text));
        });
    }
    // The listener and the sink both capture this object's address, so a copy would leave them
    // pointing at the original and would remove them twice.
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    ~Journal() {
        _events.RemoveListener(_listener);
        tb::Log::RemoveSink(_sink);
    }

    const std::vector<std::string>& Entries() const { return _entries; }

private:
    tb::EventLog& _events;
    std::vector<std::string> _entries;
    int _listener;
    int _sink;
};

// The folder is declared before the kit that uses its path, and the journal after the world whose
// events it listens to, so the journal unsubscribes while the world still exists.
struct OrvanAnalyticsTest : testing::Test {
    tb::test::TempFolder folder;
    tb::test::LogCapture quiet;
    tb::World world;
    tb::services::PublisherKit& kit =
        world.AddSubsystem<tb::services::PublisherKit>(world.GetEvents(), folder.Path());
    Journal journal{world.GetEvents()};
    OrvanAnalytics analytics;
};

TEST_F(OrvanAnalyticsTest, EachReportGoesToTheKitThenToTheLog) {
    IAnalyticsService& service = analytics;
    service.GameplayStarted();
    service.LevelStarted(13);
    service.LevelCompleted();
    EXPECT_THAT(
        journal.Entries(),
        ElementsAre("kit GameplayStarted", "Info <color=blue>ANALYTICS: </color>GameplayStarted",
                    "kit LevelStarted level=13", "Info <color=blue>ANALYTICS: </color>Level 13 started",
                    "kit LevelCompleted", "Info <color=blue>ANALYTICS: </color>Level completed"));
}

TEST_F(OrvanAnalyticsTest, KitFailurePropagatesAndNoLineIsWritten) {
    // The analytics object was given no kit of its own. Creating a second world without a kit is
    // enough to make its calls throw.
    tb::World withoutKit;
    Journal empty(withoutKit.GetEvents());
    EXPECT_THROW(analytics.GameplayStarted(), std::logic_error);
    EXPECT_THROW(analytics.LevelStarted(2), std::logic_error);
    EXPECT_THROW(analytics.LevelCompleted(), std::logic_error);
    EXPECT_THAT(empty.Entries(), IsEmpty());
}

}  // namespace
}  // namespace Pomrel::Gameplay::Services
