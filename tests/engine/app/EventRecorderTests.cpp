/*
 * Checks the recorder's JSON Lines output at two levels: ToJsonLine on hand-made events, then a
 * live EventRecorder that writes a world's events and the log to a file. A last test covers a path
 * that cannot be opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/EventRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace tb::app {
namespace {

TEST(EventRecorder, WritesOneCompactObjectALineWithFieldsOnlyWhereThereAreAny) {
    // Numbers keep six significant digits, so 12.345678 becomes 12.3457. The empty field list
    // leaves "fields" out altogether.
    Event bare{12.345678, 740, "lifecycle", "StartGame", {}};
    EXPECT_EQ(EventRecorder::ToJsonLine(bare),
              R"({"t":12.3457,"frame":740,"kind":"lifecycle","name":"StartGame"})");
    // A float widened to double carries stray digits; rounding gives back 9.87204. The integer 0
    // prints without a decimal point, while the whole time 1 prints as 1.0.
    Event full{1, 2, "signal", "PaintableChanged",
               {{"PrevPaintable", nullptr}, {"CurrPaintable", int64_t{0}}, {"FillPercent", double{9.87204f}},
                {"Half", 0.1}, {"On", true}, {"text", std::string("Level \"3\"")}}};
    EXPECT_EQ(EventRecorder::ToJsonLine(full),
              R"({"t":1.0,"frame":2,"kind":"signal","name":"PaintableChanged","fields":{"PrevPaintable":null,)"
              R"("CurrPaintable":0,"FillPercent":9.87204,"Half":0.1,"On":true,"text":"Level \"3\""}})");
}

TEST(EventRecorder, RecordsEventsAndLogLinesToItsFile) {
    test::LogCapture quiet;
    auto path = std::filesystem::temp_directory_path() / "tintball-event-recorder-test.jsonl";
    {
        // The inner scope ends the recorder before the file is read. Declared after the world, it
        // is also destroyed before it.
        World world;
        EventRecorder recorder(world, path.string());
        world.GetEvents().Record("haptic", "Light");
        Log::Warning("careful");
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(path);
    EXPECT_THAT(lines, testing::ElementsAre(R"({"t":0.0,"frame":0,"kind":"haptic","name":"Light"})",
                                            R"({"t":0.0,"frame":0,"kind":"log","name":"Warning","fields":{"text":"careful"}})"));
}

TEST(EventRecorder, AnUnwritablePathIsOneClearError) {
    World world;
    try {
        EventRecorder recorder(world, "/nonexistent-folder/events.jsonl");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("/nonexistent-folder/events.jsonl"));
    }
}

}  // namespace
}  // namespace tb::app
