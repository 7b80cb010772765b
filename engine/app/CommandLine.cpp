/*
 * Turns the argument list into CommandLineOptions, driven by one table that also produces the
 * help. Parse splits each argument into name and value, finds its row, and calls that row's
 * setter, which converts the text, checks its range and stores it. Rules that span several options
 * are checked only once all arguments are read. Every failure leaves as an exception, so a caller
 * never receives half-filled options.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string_view>

namespace tb::app {
namespace {

using Setter = void (*)(CommandLineOptions&, std::string_view name, std::string_view value);

// One row of the table. Whether Value is empty decides more than the help: Parse uses it to tell
// switches from options that need a value.
struct Option {
    std::string_view Name;
    std::string_view Value;  // the value's placeholder in the help; empty for a switch
    std::string_view Help;
    Setter Set;
};

// Never returns, so the parsers below can use their result right after the check without an else
// branch.
[[noreturn]] void Fail(std::string_view name, std::string_view wanted, std::string_view value) {
    throw std::invalid_argument(std::string(name) + " takes " + std::string(wanted) + ", not '" +
                                std::string(value) + "'");
}

// Succeeds only if the number fills the whole text: "12" passes, while "12x", " 12", "+12" and an
// empty text fail. A number too large for the type fails as well instead of wrapping, and an
// unsigned type refuses a minus sign.
template <class Number>
bool ParseWhole(std::string_view text, Number& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The upper limit is included, zero is not. from_chars also reads "inf" and "nan", which is why
// finiteness is tested separately.
double Seconds(std::string_view name, std::string_view value, double max) {
    double seconds = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    bool whole = error == std::errc() && end == value.data() + value.size();
    if (!whole || !std::isfinite(seconds) || seconds <= 0 || seconds > max) {
        // The cast keeps decimals out of the message: a limit of 1e6 reads 1000000, not
        // 1000000.000000.
        Fail(name, "seconds above 0 and at most " + std::to_string(static_cast<long long>(max)), value);
    }
    return seconds;
}

// The frame time is used as a float, so it is checked as one: a value that a double holds and a float
// rounds to 0 would stall the run. Below a millisecond a run crawls; above 0.1 s physics steps pile up.
float FrameSeconds(std::string_view name, std::string_view value) {
    constexpr float kMin = 0.001f, kMax = 0.1f;
    float seconds = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    bool whole = error == std::errc() && end == value.data() + value.size();
    // Written as a negated range so that NaN is refused too: every comparison with NaN is false,
    // so `seconds < kMin || seconds > kMax` would let it through.
    if (!whole || !(seconds >= kMin && seconds <= kMax)) Fail(name, "seconds from 0.001 to 0.1", value);
    return seconds;
}

// Zero and negative numbers parse but are refused here, and anything beyond the range of int
// already fails in ParseWhole.
int PositiveWhole(std::string_view name, std::string_view value) {
    int number = 0;
    if (!ParseWhole(value, number) || number < 1) Fail(name, "a whole number from 1 up", value);
    return number;
}

// Splits at the first 'x' and needs a whole number on both sides: "540x960" gives 540 and 960,
// while "540x960x2" fails because "960x2" is not a number. Both limits are included.
glm::ivec2 Size(std::string_view name, std::string_view value) {
    constexpr int kMin = 16, kMax = 8192;
    size_t x = value.find('x');
    glm::ivec2 size{0};
    bool parsed = x != std::string_view::npos && ParseWhole(value.substr(0, x), size.x) &&
                  ParseWhole(value.substr(x + 1), size.y);
    if (!parsed || size.x < kMin || size.y < kMin || size.x > kMax || size.y > kMax) {
        Fail(name, "WIDTHxHEIGHT in pixels from 16 to 8192, such as 540x960", value);
    }
    return size;
}

// An empty path stands for "not given" in the options, so an explicit empty value such as
// "--data-dir=" must not pass for one.
std::filesystem::path Path(std::string_view name, std::string_view value) {
    if (value.empty()) Fail(name, "a path", value);
    return std::filesystem::path(value);
}

// The help lists the rows in this order. A new option needs only a row here, plus a rule in
// CheckCombinations if it depends on another. The setters capture nothing, which lets them convert
// to plain function pointers; those of switches ignore the value.
const Option kOptions[] = {
    {"--headless", "", "run without a window or sound device, with a fixed frame time",
     [](CommandLineOptions& o, std::string_view, std::string_view) { o.Headless = true; }},
    {"--draw-every-frame", "", "headless: draw every frame as a window does, not only those captured",
     [](CommandLineOptions& o, std::string_view, std::string_view) { o.DrawEveryFrame = true; }},
    {"--data-dir", "DIR", "where progress and the analytics queues live (default: $XDG_DATA_HOME/tintball)",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) { o.DataDir = Path(n, v); }},
    {"--seed", "N", "seed of the shared random generator",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) {
         // Parsed into a local first, so that the optional is set only by a valid number; a seed
         // of 0 thus stays distinct from no seed.
         uint64_t seed = 0;
         if (!ParseWhole(v, seed)) Fail(n, "a whole number from 0 to 18446744073709551615", v);
         o.Seed = seed;
     }},
    {"--frame-dt", "S", "frame time of a headless run in seconds, 0.001 to 0.1 (default 1/60)",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) {
         o.FrameDt = FrameSeconds(n, v);
     }},
    {"--autoplay", "", "a built-in player drags the on-screen joystick over each segment until it is painted",
     [](CommandLineOptions& o, std::string_view, std::string_view) { o.Autoplay = true; }},
    {"--script", "FILE", "timed input events, one JSON object a line, at seconds of unscaled time",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) { o.Script = Path(n, v); }},
    {"--until-level", "N", "end the run once the player reaches level N (finishing the first picture reaches 2)",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) { o.UntilLevel = PositiveWhole(n, v); }},
    {"--max-seconds", "S", "end the run after S seconds of unscaled time (headless default 60)",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) { o.MaxSeconds = Seconds(n, v, 1e6); }},
    {"--events", "FILE", "write what happens as JSON lines (lifecycle, signals, saves, analytics, log...)",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) { o.Events = Path(n, v); }},
    {"--stats", "FILE", "write the engine's object counts and memory as JSON lines, once a second",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) { o.Stats = Path(n, v); }},
    {"--screenshot-dir", "DIR", "write PNG frames of what the player sees into DIR",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) { o.ScreenshotDir = Path(n, v); }},
    {"--screenshot-every", "S", "seconds of game time between screenshots (default 1)",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) { o.ScreenshotEvery = Seconds(n, v, 1e6); }},
    {"--size", "WxH", "frame size in pixels (default 540x960, a phone held upright)",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) { o.Size = Size(n, v); }},
    {"--gl", "desktop|es",
     "desktop OpenGL 4.3 or OpenGL ES 3.1 as on phones (default: $TINTBALL_GL, else desktop; es in a browser)",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) {
         // An unknown name leaves the optional empty, which would otherwise mean the default, so
         // it has to be refused at once.
         o.Gl = render::GlApiNamed(v);
         if (!o.Gl) Fail(n, "desktop or es", v);
     }},
    {"--content-dir", "DIR", "the content folder (default: content/ beside the program, else the source tree's)",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) { o.ContentDir = Path(n, v); }},
    {"--levels", "FILE", "the level catalogue, inside the content folder (default levels/catalog.json)",
     [](CommandLineOptions& o, std::string_view n, std::string_view v) { o.Levels = Path(n, v); }},
    {"--help", "", "show this help",
     [](CommandLineOptions& o, std::string_view, std::string_view) { o.Help = true; }},
};

// Names must match exactly, without abbreviations. The reference points into the static table and
// so stays valid after the call.
const Option& Find(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.Name == name) return option;
    }
    // Both cases are errors; the dashes only decide whether the message speaks of a mistyped
    // option or a stray word.
    if (name.starts_with("--")) throw std::invalid_argument("unknown option '" + std::string(name) + "'");
    throw std::invalid_argument("unexpected argument '" + std::string(name) + "'");
}

// Looks at the finished options, so order does not matter: "--frame-dt 0.02 --headless" is fine.
// `seen` is needed because FrameDt and ScreenshotEvery have defaults, and their values alone can't
// tell whether the user gave them.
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

CommandLineOptions CommandLine::Parse(const std::vector<std::string>& arguments) {
    // A separate pass ahead of the real one, so help is shown even when other arguments are wrong.
    // It also wins where a value is expected, as in "--script --help".
    for (const std::string& argument : arguments) {
        if (argument != "--help") continue;
        CommandLineOptions help;
        help.Help = true;
        return help;
    }
    CommandLineOptions options;
    std::set<std::string_view> seen;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        size_t equals = argument.find('=');
        // Without '=' `equals` is npos, and substr then takes the whole argument as the name.
        std::string_view name = argument.substr(0, equals);
        const Option& option = Find(name);
        // Records the table's name, whichever way the option was written, so "--seed=1 --seed 2"
        // counts as a repeat.
        if (!seen.insert(option.Name).second) {
            throw std::invalid_argument(std::string(option.Name) + " is given twice");
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            // Tests for the '=' and not for a non-empty value, so "--headless=" is refused too.
            if (option.Value.empty()) throw std::invalid_argument(std::string(name) + " takes no value");
            // Only the first '=' separates: "--script=a=b" gives the value "a=b".
            value = argument.substr(equals + 1);
        } else if (!option.Value.empty()) {
            // A following "--..." is taken as the next option, so a forgotten value does not
            // swallow it. A value that really starts with two dashes needs the '=' form. A single
            // dash is let through: "--seed -5" reaches the setter, which refuses it.
            if (i + 1 == arguments.size() || arguments[i + 1].starts_with("--")) {
                throw std::invalid_argument(std::string(name) + " needs a value: " + std::string(option.Value));
            }
            // Advances the loop as well, so that the value is not read again as an argument. The
            // view points into `arguments`, which outlives the setter's call.
            value = arguments[++i];
        }
        option.Set(options, option.Name, value);
    }
    CheckCombinations(options, seen);
    // Waits until all arguments are read, since --headless may come after --max-seconds. An
    // explicit limit is kept, and a run with a window and no limit stays unlimited.
    if (options.Headless && !options.MaxSeconds) options.MaxSeconds = CommandLineOptions::DefaultHeadlessSeconds;
    return options;
}

std::string CommandLine::HelpText() {
    std::string text =
        "Usage: tintball [options]\n"
        "Plays Tintball in a window; with --headless it runs without a display or sound card.\n\n";
    for (const Option& option : kOptions) {
        std::string left = "  " + std::string(option.Name);
        if (!option.Value.empty()) left += " " + std::string(option.Value);
        // Pads the left column to 24 characters, so the descriptions line up; a longer entry would
        // still get one space before its text.
        left.resize(std::max<size_t>(left.size() + 1, 24), ' ');
        text += left + std::string(option.Help) + "\n";
    }
    text +=
        "\nIn the window drag in the lower half of the screen (or hold W, A, S, D) to steer the ball;\n"
        "Escape or the back key opens the exit window. A script's lines look like:\n"
        "  {\"t\": 1.5, \"kind\": \"key\", \"key\": \"w\", \"down\": true}\n"
        "  {\"t\": 2, \"kind\": \"pointer\", \"action\": \"press\", \"x\": 100, \"y\": 200}\n"
        "  {\"t\": 3, \"kind\": \"stick\", \"x\": 0.5, \"y\": 0}\n"
        "  {\"t\": 4, \"kind\": \"click\", \"name\": \"GoButton\"}\n"
        "Pointer actions are press, move and release, in pixels from the bottom left; stick axes lie in -1..1.\n"
        "A click taps the centre of the named object; one that is not on screen then is a warning. The\n"
        "game's buttons are GoButton (goal popup), ContinueButton (win popup), PaintButton, SettingsButton,\n"
        "GalleryButton, CloseButton, SoundToggle, MusicToggle, VibrationToggle, and the exit window's\n"
        "ExitContinueButton and ExitQuitButton.\n"
        "\nExit status:\n"
        "  0  the run did what was asked and nothing was lost (a damaged store kept aside is no loss)\n"
        "  1  the game could not run as asked: missing or broken content, an unusable data folder, or errors\n"
        "     logged during the run\n"
        "  2  bad arguments\n"
        "  3  the run went on but progress could not be saved (this wins over 1)\n";
    return text;
}

}  // namespace tb::app
