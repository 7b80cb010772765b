/*
 * Checks that LoggedErrors counts errors only, and only those logged during its own lifetime,
 * keeping the first one's text.
 */
#include <gtest/gtest.h>

#include "engine/app/LoggedErrors.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

namespace tb::app {
namespace {

TEST(LoggedErrors, CountsTheErrorsLoggedWhileItLivesAndKeepsTheFirst) {
    test::LogCapture quiet;
    Log::Error("before");
    {
        LoggedErrors errors;
        Log::Info("fine");
        Log::Warning("odd");
        Log::Error("first");
        Log::Error("second");
        EXPECT_EQ(errors.Count(), 2);
        EXPECT_EQ(errors.First(), "first");
    }
    // Starts at zero despite the three errors already logged.
    LoggedErrors later;
    EXPECT_EQ(later.Count(), 0);
}

}  // namespace
}  // namespace tb::app
