/*
 * Parses argument lists with CommandLine and compares the resulting options, the help text and the
 * refusals. Most tests share one constant line that knows just the engine's options; the test for
 * a program's own options builds its own, because Add changes the line. Parse reports a bad
 * argument as std::invalid_argument, and the tests compare the whole message, so a change of
 * wording there means a change here too.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/OptionValue.h"

namespace tb::app {
namespace {

using Arguments = std::vector<std::string>;

// Shared by several tests, which works because Parse and HelpText can be called on a constant line
// and leave nothing behind for the next test. Usage and Notes carry their own line ends.
const CommandLine kLine({.Usage = "Usage: demo [options]\n", .DataFolderName = "demo", .Notes = "Notes.\n"});

TEST(CommandLine, NothingGivenPlaysInAWindowWithoutATimeLimit) {
    CommandLineOptions options = kLine.Parse({});
    EXPECT_FALSE(options.Headless);
    EXPECT_FALSE(options.MaxSeconds);
    EXPECT_FLOAT_EQ(options.FrameDt, 1.0f / 60.0f);
    EXPECT_EQ(options.Size, glm::ivec2(540, 960));
    EXPECT_FALSE(options.Seed);
    EXPECT_TRUE(options.DataDir.empty());
    // An unset choice differs from both named ones, so leaving out --gl cannot be mistaken for
    // asking for desktop or es.
    EXPECT_FALSE(options.Gl);
}

TEST(CommandLine, AHeadlessRunStopsAfterAMinuteUnlessToldOtherwise) {
    EXPECT_EQ(kLine.Parse({"--headless"}).MaxSeconds, CommandLineOptions::DefaultHeadlessSeconds);
    // A limit that is given replaces the headless default; it is neither added to it nor capped by
    // it.
    EXPECT_EQ(kLine.Parse({"--headless", "--max-seconds", "2.5"}).MaxSeconds, 2.5);
}

TEST(CommandLine, EveryOptionInBothSpellings) {
    // The same settings twice: first with each value as an argument of its own, then joined to its
    // option by '='. Two options depend on others in the list: --frame-dt is refused without
    // --headless, and --screenshot-every without --screenshot-dir.
    const Arguments forms[] = {
        {"--headless",
         "--data-dir",
         "d",
         "--seed",
         "18446744073709551615",
         "--frame-dt",
         "0.02",
         "--script",
         "s.jsonl",
         "--max-seconds",
         "90",
         "--events",
         "e.jsonl",
         "--screenshot-dir",
         "shots",
         "--screenshot-every",
         "0.5",
         "--size",
         "270x480",
         "--content-dir",
         "c",
         "--gl",
         "es",
         "--safe-area",
         "0,63,0,132",
         "--dpi",
         "420"},
        {"--headless", "--data-dir=d", "--seed=18446744073709551615", "--frame-dt=0.02", "--script=s.jsonl",
         "--max-seconds=90", "--events=e.jsonl", "--screenshot-dir=shots", "--screenshot-every=0.5",
         "--size=270x480", "--content-dir=c", "--gl=es", "--safe-area=0,63,0,132", "--dpi=420"},
    };
    for (const Arguments& arguments : forms) {
        CommandLineOptions o = kLine.Parse(arguments);
        EXPECT_TRUE(o.Headless && !o.Help);
        EXPECT_EQ(o.DataDir, "d");
        // This is 2^64 - 1, the largest seed. Reading it through a signed 64-bit integer or a
        // double would not give it back exactly.
        EXPECT_EQ(o.Seed, 18446744073709551615ull);
        EXPECT_FLOAT_EQ(o.FrameDt, 0.02f);
        EXPECT_EQ(o.Script, "s.jsonl");
        EXPECT_EQ(o.MaxSeconds, 90);
        EXPECT_EQ(o.Events, "e.jsonl");
        EXPECT_EQ(o.ScreenshotDir, "shots");
        EXPECT_EQ(o.ScreenshotEvery, 0.5);
        EXPECT_EQ(o.Size, glm::ivec2(270, 480));
        EXPECT_EQ(o.ContentDir, "c");
        EXPECT_EQ(o.Gl, render::GlApi::Es);
        // The order is left, bottom, right, top, so 63 is the bottom inset and 132 the top one.
        EXPECT_EQ(o.SafeArea, glm::vec4(0, 63, 0, 132));
        EXPECT_EQ(o.Dpi, 420.0f);
    }
}

TEST(CommandLine, FrameTimeIsTakenAsTheFloatTheRunUsesWithinItsBounds) {
    // Both bounds are themselves allowed, and the comparison is exact. As a float 0.1 is about
    // 0.1000000015, so testing the converted value against the double 0.1 would wrongly refuse the
    // upper bound.
    EXPECT_EQ(kLine.Parse({"--headless", "--frame-dt", "0.001"}).FrameDt, 0.001f);
    EXPECT_EQ(kLine.Parse({"--headless", "--frame-dt", "0.1"}).FrameDt, 0.1f);
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
    // Both --bogus and the seed 'x' would be refused without --help. Since --help comes last here,
    // Parse must not throw at the first bad argument before it knows whether help was asked for.
    EXPECT_TRUE(kLine.Parse({"--bogus", "--seed", "x", "--help"}).Help);
    std::string help = kLine.HelpText();
    // HelpText puts an empty line between the usage and the options, and another before the notes.
    EXPECT_TRUE(help.starts_with("Usage: demo [options]\n\n  --headless  "));
    EXPECT_TRUE(help.ends_with("  --help                show this help\n\nNotes.\n"));
    // The last text shows DataFolderName worked into the default path. The environment variable is
    // printed by name, not replaced by its value.
    for (const char* option :
         {"--size WxH", "--gl desktop|es", "--script FILE", "(default: $XDG_DATA_HOME/demo)"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// A program's own options: listed where it asks, set in the order of the arguments among the engine's,
// held to the same rules.
TEST(CommandLine, AProgramAddsItsOwnOptions) {
    // The handlers below write to these two through references, so both are declared before the
    // line that keeps the handlers.
    int level = 0;
    bool fast = false;
    CommandLine line({.Usage = "Usage: demo\n", .DataFolderName = "demo", .Notes = ""});
    // The handler receives the option's name along with the value, which lets PositiveWhole name
    // the option in its message. The label "N" appears in the help and again in "--level needs a
    // value: N".
    line.Add({"--level", "N", "the level to start at",
              [&](auto n, auto v) { level = OptionValue::PositiveWhole(n, v); }});
    // An empty label makes an option that takes no value, so "--fast=1" is refused. The second
    // argument of Add names the option to list it after; without one, as for --level, it goes just
    // before --help.
    line.Add({"--fast", "", "go fast", [&](auto, auto) { fast = true; }}, "--headless");
    std::string help = line.HelpText();
    EXPECT_NE(
        help.find("  --headless            run without a window or sound device, with a fixed frame time\n"
                  "  --fast                go fast\n  --draw-every-frame"),
        std::string::npos)
        << help;
    EXPECT_NE(help.find("  --level N             the level to start at\n  --help"), std::string::npos)
        << help;

    // Own and engine options are mixed, in both spellings, to show that neither kind has to come
    // first.
    CommandLineOptions options = line.Parse({"--headless", "--level=4", "--fast", "--seed", "9"});
    EXPECT_TRUE(options.Headless && fast);
    EXPECT_EQ(level, 4);
    EXPECT_EQ(options.Seed, 9u);

    struct Case {
        Arguments Given;
        std::string Message;
    };
    // In the first case both arguments are bad, and the message is about --level: arguments are
    // handled from left to right and the first problem ends the parse.
    for (const Case& c :
         {Case{{"--level", "0", "--bogus"}, "--level takes a whole number from 1 up, not '0'"},
          Case{{"--fast", "--fast"}, "--fast is given twice"}, Case{{"--fast=1"}, "--fast takes no value"},
          Case{{"--level"}, "--level needs a value: N"}}) {
        try {
            // The successful parse above already gave --level and --fast, yet "--level 0" is
            // refused for its value and not as a repeat. Repeats are therefore counted within one
            // call.
            line.Parse(c.Given);
            ADD_FAILURE() << c.Message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.Message);
        }
    }
    // These two are mistakes in the program's own code, not in what a user typed: a name the
    // engine already uses, and a place after an option that does not exist.
    EXPECT_THROW(line.Add({"--seed", "", "", [](auto, auto) {}}), std::logic_error);
    EXPECT_THROW(line.Add({"--other", "", "", [](auto, auto) {}}, "--nowhere"), std::logic_error);
}

TEST(CommandLine, BadArgumentsAreOneLineNamingTheProblem) {
    struct Case {
        Arguments Given;
        std::string Message;
    };
    // Cases worth knowing: "--headless" after --seed is taken as the next option, while "-1" is
    // taken as its value and refused as a number. 18446744073709551616 is one past the largest
    // seed. "nan" compares false with both bounds, so a test for being outside them would miss it.
    // The bad frame times come with --headless, or the missing option would be reported instead. A
    // seed given once in each spelling still counts as twice.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--seed"}, "--seed needs a value: N"},
        {{"--seed", "--headless"}, "--seed needs a value: N"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed takes a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
        {{"--seed", "12abc"}, "--seed takes a whole number from 0 to 18446744073709551615, not '12abc'"},
        {{"--headless", "--frame-dt", "0"}, "--frame-dt takes seconds from 0.001 to 0.1, not '0'"},
        {{"--headless", "--frame-dt", "2"}, "--frame-dt takes seconds from 0.001 to 0.1, not '2'"},
        {{"--headless", "--frame-dt", "nan"}, "--frame-dt takes seconds from 0.001 to 0.1, not 'nan'"},
        {{"--headless", "--frame-dt", "1/60"}, "--frame-dt takes seconds from 0.001 to 0.1, not '1/60'"},
        {{"--headless", "--frame-dt", "1e-50"}, "--frame-dt takes seconds from 0.001 to 0.1, not '1e-50'"},
        {{"--headless", "--frame-dt", "0.0009"}, "--frame-dt takes seconds from 0.001 to 0.1, not '0.0009'"},
        {{"--headless", "--frame-dt", "0.11"}, "--frame-dt takes seconds from 0.001 to 0.1, not '0.11'"},
        {{"--headless", "--frame-dt", "-0.01"}, "--frame-dt takes seconds from 0.001 to 0.1, not '-0.01'"},
        {{"--max-seconds", "-3"}, "--max-seconds takes seconds above 0 and at most 1000000, not '-3'"},
        {{"--max-seconds", "inf"}, "--max-seconds takes seconds above 0 and at most 1000000, not 'inf'"},
        {{"--screenshot-dir", "s", "--screenshot-every", "0"},
         "--screenshot-every takes seconds above 0 and at most 1000000, not '0'"},
        {{"--size", "540"},
         "--size takes WIDTHxHEIGHT in pixels from 16 to 8192, such as 540x960, not '540'"},
        {{"--size", "540x"},
         "--size takes WIDTHxHEIGHT in pixels from 16 to 8192, such as 540x960, not '540x'"},
        {{"--size", "8x960"},
         "--size takes WIDTHxHEIGHT in pixels from 16 to 8192, such as 540x960, not '8x960'"},
        {{"--size", "540x960x2"},
         "--size takes WIDTHxHEIGHT in pixels from 16 to 8192, such as 540x960, not '540x960x2'"},
        {{"--safe-area", "0,63,0"},
         "--safe-area takes LEFT,BOTTOM,RIGHT,TOP in whole pixels from 0 to 8192, such as 0,48,0,96, not '0,63,0'"},
        {{"--safe-area", "0,63,0,132,5"},
         "--safe-area takes LEFT,BOTTOM,RIGHT,TOP in whole pixels from 0 to 8192, such as 0,48,0,96, not "
         "'0,63,0,132,5'"},
        {{"--safe-area", "0,-1,0,0"},
         "--safe-area takes LEFT,BOTTOM,RIGHT,TOP in whole pixels from 0 to 8192, such as 0,48,0,96, not '0,-1,0,0'"},
        {{"--dpi", "0"}, "--dpi takes pixels per inch from 20 to 2000, not '0'"},
        {{"--dpi", "nan"}, "--dpi takes pixels per inch from 20 to 2000, not 'nan'"},
        {{"--events", ""}, "--events takes a path, not ''"},
        {{"--data-dir="}, "--data-dir takes a path, not ''"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--gl", "vulkan"}, "--gl takes desktop or es, not 'vulkan'"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--seed=1", "--seed", "2"}, "--seed is given twice"},
        {{"--frame-dt", "0.02"}, "--frame-dt needs --headless: a window runs in real time"},
        {{"--screenshot-every", "1"}, "--screenshot-every needs --screenshot-dir"},
    };
    for (const Case& c : cases) {
        // The arguments joined by spaces label any failure, since the loop alone would not tell
        // which case it was.
        std::string joined;
        for (const std::string& a : c.Given) joined += a + " ";
        SCOPED_TRACE(joined);
        try {
            kLine.Parse(c.Given);
            // Reached just when Parse did not throw; without it an accepted bad argument would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.Message);
        }
    }
}

}  // namespace
}  // namespace tb::app
