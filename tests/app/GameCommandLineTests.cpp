/*
 * Checks the GameOptions that GameCommandLine::Parse makes from a list of arguments, and the exact
 * text it throws for values it refuses.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GameCommandLine.h"

namespace {

using Arguments = std::vector<std::string>;

TEST(GameCommandLine, TheGamesOptionsInBothSpellingsAmongTheEnginesOwn) {
    GameOptions none = GameCommandLine::Parse({});
    EXPECT_FALSE(none.Autoplay);
    EXPECT_FALSE(none.UntilLevel);
    EXPECT_EQ(none.Levels, "levels/catalog.json");
    // The same options with values as separate words, then joined by '=' and in another order:
    // both must give the same result.
    for (const Arguments& arguments :
         {Arguments{"--headless", "--autoplay", "--until-level", "3", "--levels", "levels/test/catalog.json"},
          Arguments{"--levels=levels/test/catalog.json", "--until-level=3", "--headless", "--autoplay"}}) {
        GameOptions o = GameCommandLine::Parse(arguments);
        EXPECT_TRUE(o.Engine.Headless && o.Autoplay);
        EXPECT_EQ(o.UntilLevel, 3);
        EXPECT_EQ(o.Levels, "levels/test/catalog.json");
    }
}

TEST(GameCommandLine, BadValuesOfTheGamesOptionsAreOneLine) {
    struct Case {
        Arguments Given;
        std::string Message;
    };
    const Case cases[] = {
        {{"--until-level", "0"}, "--until-level takes a whole number from 1 up, not '0'"},
        {{"--until-level", "2.5"}, "--until-level takes a whole number from 1 up, not '2.5'"},
        {{"--until-level"}, "--until-level needs a value: N"},
        {{"--autoplay=yes"}, "--autoplay takes no value"},
        {{"--autoplay", "--autoplay"}, "--autoplay is given twice"},
        {{"--levels="}, "--levels takes a path, not ''"},
    };
    for (const Case& c : cases) {
        try {
            GameCommandLine::Parse(c.Given);
            // Reached only when Parse accepts the bad value; without it, a case that throws
            // nothing would pass.
            ADD_FAILURE() << c.Message;
        } catch (const std::invalid_argument& e) {
            // Message is a std::string, so this compares text, not pointers, and the whole message
            // must match. Another exception type would leave the loop and fail the test.
            EXPECT_EQ(e.what(), c.Message);
        }
    }
}

}  // namespace
