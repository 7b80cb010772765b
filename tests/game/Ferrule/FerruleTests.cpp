/*
 * Checks two small helpers: a dictionary kept as a list of pairs, and a logger that puts a
 * coloured category in front of a message. Both are tested on ordinary input and on what they do
 * with a key or enumeration value they do not know: the dictionary answers with an empty value,
 * the logger throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Ferrule/DebugUtilsLogger.h"
#include "Ferrule/UniDict.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace Ferrule {
namespace {

enum class Slot { A, B, C };

TEST(UniDict, TheFirstEntryWithAKeyWinsAndAMissingKeyGivesTheEmptyValue) {
    int x = 1, y = 2, z = 3;
    UniDict<Slot, int*> pointers;
    // Slot::A is listed twice, with x and then z; the lookup has to stop at the first and give &x.
    pointers.Dictionary = {{Slot::A, &x}, {Slot::B, &y}, {Slot::A, &z}};
    EXPECT_EQ(pointers.GetValue(Slot::A), &x);
    EXPECT_EQ(pointers[Slot::B], &y);
    EXPECT_EQ(pointers[Slot::C], nullptr);

    UniDict<int, float> numbers;
    numbers.Dictionary = {{7, 0.5f}};
    EXPECT_EQ(numbers[7], 0.5f);
    // The empty value is that of the value type: nullptr for the pointers above, 0 for a float.
    EXPECT_EQ(numbers[8], 0.0f);
}

TEST(DebugUtilsLogger, WritesTheColouredUpperCaseCategoryThenTheMessageAtItsLevel) {
    struct Case {
        DebugMessageType Type;
        DebugMessageLevel Level;
        tb::LogLevel Written;
        const char* Text;
    };
    const Case cases[] = {
        {DebugMessageType::Analytics, DebugMessageLevel::Info, tb::LogLevel::Info,
         "<color=blue>ANALYTICS: </color>Save progress"},
        {DebugMessageType::GameEvent, DebugMessageLevel::Warning, tb::LogLevel::Warning,
         "<color=yellow>GAMEEVENT: </color>Save progress"},
        {DebugMessageType::Performance, DebugMessageLevel::Error, tb::LogLevel::Error,
         "<color=purple>PERFORMANCE: </color>Save progress"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the line count of one starts at zero.
        tb::test::LogCapture log;
        DebugUtilsLogger::Log("Save progress", c.Type, c.Level);
        // Fatal, since the checks below read element 0.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].Level, c.Written);
        EXPECT_EQ(log.Lines()[0].Text, c.Text);
    }
}

TEST(DebugUtilsLogger, AValueOutsideItsEnumerationFailsNamingTheParameterAndWritesNothing) {
    tb::test::LogCapture log;
    try {
        DebugUtilsLogger::Log("x", static_cast<DebugMessageType>(3), DebugMessageLevel::Info);
        // Reached only if Log returns instead of throwing.
        ADD_FAILURE() << "no error for the type";
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), HasSubstr("debugMessageType"));
    }
    try {
        DebugUtilsLogger::Log("x", DebugMessageType::GameEvent, static_cast<DebugMessageLevel>(-1));
        ADD_FAILURE() << "no error for the level";
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), HasSubstr("debugMessageLevel"));
    }
    // Both calls must throw before anything is written, so a bad level leaves no half-finished
    // line behind.
    EXPECT_THAT(log.Lines(), IsEmpty());
}

}  // namespace
}  // namespace Ferrule
