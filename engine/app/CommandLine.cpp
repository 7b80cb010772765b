/*
 * Turns argument strings into a CommandLineOptions and prints the help from the same table, so the
 * two cannot drift apart. Each table entry carries a setter bound to one CommandLineOptions
 * object; Options builds the table afresh for each call, merging the engine's entries with those
 * given to Add. Parse matches each argument to an entry and runs its setter at once, then checks
 * what depends on several options together. Add and HelpText need only names and texts, so they
 * bind the table to a throwaway object.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/app/OptionValue.h"

namespace tb::app {
namespace {

using V = OptionValue;

// The setters hold `o` by reference, so `o` must outlive the returned list and every copy of its
// setters. `dataFolderName` is only copied into a help text.
std::vector<CommandLineOption> TheEnginesOptions(CommandLineOptions& o, const std::string& dataFolderName) {
    return {
        {"--headless", "", "run without a window or sound device, with a fixed frame time",
         [&o](auto, auto) { o.Headless = true; }},
        {"--draw-every-frame", "", "headless: draw every frame as a window does, not only those captured",
         [&o](auto, auto) { o.DrawEveryFrame = true; }},
        {"--data-dir", "DIR",
         "where progress and the analytics queues live (default: $XDG_DATA_HOME/" + dataFolderName + ")",
         [&o](auto n, auto v) { o.DataDir = V::Path(n, v); }},
        {"--seed", "N", "seed of the shared random generator",
         [&o](auto n, auto v) { o.Seed = V::Whole(n, v); }},
        {"--frame-dt", "S", "frame time of a headless run in seconds, 0.001 to 0.1 (default 1/60)",
         [&o](auto n, auto v) { o.FrameDt = V::FrameSeconds(n, v); }},
        {"--script", "FILE", "timed input events, one JSON object a line, at seconds of unscaled time",
         [&o](auto n, auto v) { o.Script = V::Path(n, v); }},
        {"--max-seconds", "S", "end the run after S seconds of unscaled time (headless default 60)",
         [&o](auto n, auto v) { o.MaxSeconds = V::Seconds(n, v, 1e6); }},
        {"--events", "FILE",
         "write what happens as JSON lines (lifecycle, signals, saves, analytics, log...)",
         [&o](auto n, auto v) { o.Events = V::Path(n, v); }},
        {"--stats", "FILE", "write the engine's object counts and memory as JSON lines, once a second",
         [&o](auto n, auto v) { o.Stats = V::Path(n, v); }},
        {"--screenshot-dir", "DIR", "write PNG frames of what the player sees into DIR",
         [&o](auto n, auto v) { o.ScreenshotDir = V::Path(n, v); }},
        {"--screenshot-every", "S", "seconds of game time between screenshots (default 1)",
         [&o](auto n, auto v) { o.ScreenshotEvery = V::Seconds(n, v, 1e6); }},
        {"--size", "WxH", "frame size in pixels (default 540x960, a phone held upright)",
         [&o](auto n, auto v) { o.Size = V::Size(n, v); }},
        {"--sharp", "", "in a browser: draw the most pixels the screen is given, however slow the frames",
         [&o](auto, auto) { o.Sharp = true; }},
        {"--safe-area", "L,B,R,T",
         "pixels a notch or rounded corners cover at each edge (default: the platform's; headless 0)",
         [&o](auto n, auto v) { o.SafeArea = V::Insets(n, v); }},
        {"--dpi", "N",
         "pixels per inch, for touch targets (default: the display's; headless, a phone 360 dp wide)",
         [&o](auto n, auto v) { o.Dpi = V::Dpi(n, v); }},
        {"--gl", "desktop|es",
         "desktop OpenGL 4.3 or OpenGL ES 3.1 as on phones (default: $TINTBALL_GL, else desktop; es in a "
         "browser)",
         [&o](auto n, auto v) {
             // An empty Gl means the default elsewhere, so a name that is not known has to be
             // refused here and not left as empty.
             o.Gl = render::GlApiNamed(v);
             if (!o.Gl) V::Fail(n, "desktop or es", v);
         }},
        {"--content-dir", "DIR",
         "the content folder (default: content/ beside the program, else the source tree's)",
         [&o](auto n, auto v) { o.ContentDir = V::Path(n, v); }},
    };
}

// The result points into `options`, which must outlive it. A name with two dashes, such as
// "--sed", is reported as an unknown option; anything else, "-x" included, as an unexpected
// argument.
const CommandLineOption& Find(const std::vector<CommandLineOption>& options, std::string_view name) {
    auto found = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.Name == name; });
    if (found != options.end()) return *found;
    if (name.starts_with("--")) throw std::invalid_argument("unknown option '" + std::string(name) + "'");
    throw std::invalid_argument("unexpected argument '" + std::string(name) + "'");
}

// Works from the names seen, because FrameDt and ScreenshotEvery have defaults and their values
// cannot tell whether the option was given. It runs after all arguments are read, so "--frame-dt
// 0.02 --headless" is as good as the other order.
void CheckCombinations(const CommandLineOptions& options, const std::set<std::string_view>& seen) {
    if (seen.contains("--frame-dt") && !options.Headless) {
        throw std::invalid_argument("--frame-dt needs --headless: a window runs in real time");
    }
    if (seen.contains("--draw-every-frame") && !options.Headless) {
        throw std::invalid_argument("--draw-every-frame needs --headless: a window draws every frame");
    }
    if (seen.contains("--screenshot-every") && options.ScreenshotDir.empty()) {
        throw std::invalid_argument("--screenshot-every needs --screenshot-dir");
    }
}

}  // namespace

CommandLine::CommandLine(Program program) : _program(std::move(program)) {}

void CommandLine::Add(CommandLineOption option, std::string_view after) {
    CommandLineOptions unused;
    // The full list, with earlier additions and --help, so a program can neither redefine those
    // names nor add one of its own twice, and may place an option after one it added before.
    std::vector<CommandLineOption> options = Options(unused);
    auto named = [&](std::string_view name) {
        return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.Name == name; });
    };
    if (named(option.Name)) throw std::logic_error("the option " + option.Name + " is there already");
    if (!after.empty() && !named(after))
        throw std::logic_error("no option " + std::string(after) + " to follow");
    _added.emplace_back(std::move(option), std::string(after));
}

std::vector<CommandLineOption> CommandLine::Options(CommandLineOptions& into) const {
    std::vector<CommandLineOption> options = TheEnginesOptions(into, _program.DataFolderName);
    // Replayed in the order of the Add calls. Each goes directly behind its anchor, so of two
    // options added after --seed the later one is listed first.
    for (const auto& added : _added) {
        // A lambda may not name a structured binding in C++20 (clang 14 for the web refuses it).
        const std::string& after = added.second;
        auto place =
            std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.Name == after; });
        // An empty `after` matches no name and leaves `place` at the end, where one step further
        // would be out of bounds.
        options.insert(place == options.end() ? place : place + 1, added.first);
    }
    // Added once the others are placed, which keeps --help last.
    options.push_back({"--help", "", "show this help", [&into](auto, auto) { into.Help = true; }});
    return options;
}

CommandLineOptions CommandLine::Parse(const std::vector<std::string>& arguments) const {
    // Looked for before anything else is read, so help is given even beside faulty arguments, and
    // no setter runs. Only the exact word counts: "--help=x" goes on to the loop and is refused as
    // a switch with a value.
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
        CommandLineOptions help;
        help.Help = true;
        return help;
    }
    CommandLineOptions result;
    // The setters write into `result`, and `seen` below keeps views of the names in this list, so
    // both are declared first and the list is not changed afterwards.
    const std::vector<CommandLineOption> options = Options(result);
    std::set<std::string_view> seen;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        size_t equals = argument.find('=');
        // Cut at the first '=' only: "--script=a=b" gives the name --script and the value "a=b".
        // Without a '=' the whole argument is the name.
        std::string_view name = argument.substr(0, equals);
        const CommandLineOption& option = Find(options, name);
        if (!seen.insert(option.Name).second) throw std::invalid_argument(option.Name + " is given twice");
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (option.Value.empty()) throw std::invalid_argument(std::string(name) + " takes no value");
            value = argument.substr(equals + 1);
        } else if (!option.Value.empty()) {
            // A following argument with two dashes is taken for the next option, so "--script
            // --headless" reports a missing value. A value that does begin that way can be given
            // as "--script=--odd"; "-5" passes in either form.
            if (i + 1 == arguments.size() || arguments[i + 1].starts_with("--")) {
                throw std::invalid_argument(std::string(name) + " needs a value: " + option.Value);
            }
            // Steps past the value, so that the loop does not read it as an option's name.
            value = arguments[++i];
        }
        // Takes effect immediately: when a later argument throws, what a program's own setter has
        // stored by then stays stored.
        option.Set(option.Name, value);
    }
    CheckCombinations(result, seen);
    // Waits until all arguments are read, since --headless may come after --max-seconds or without
    // it. A windowed run without a limit keeps MaxSeconds empty.
    if (result.Headless && !result.MaxSeconds) result.MaxSeconds = CommandLineOptions::DefaultHeadlessSeconds;
    return result;
}

std::string CommandLine::HelpText() const {
    CommandLineOptions unused;
    std::string text = _program.Usage + "\n";
    for (const CommandLineOption& option : Options(unused)) {
        std::string left = "  " + option.Name;
        if (!option.Value.empty()) left += " " + option.Value;
        // Help texts start at column 24: "  --seed N" has 10 characters and gets 14 spaces. A left
        // part of 24 or more gets one space, so name and help never touch.
        left.resize(std::max<size_t>(left.size() + 1, 24), ' ');
        text += left + option.Help + "\n";
    }
    return text + "\n" + _program.Notes;
}

}  // namespace tb::app
