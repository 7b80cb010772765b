/*
 * Turns the arguments into a GameOptions and produces the help text, both from one table of
 * options that For builds. The game's own options are written by setters bound to a GameOptions,
 * while the engine's come back as the result of the engine's parser.
 */
#include "GameCommandLine.h"

#include "engine/app/OptionValue.h"

namespace {

using tb::app::OptionValue;

constexpr const char* kUsage =
    "Usage: tintball [options]\n"
    "Plays Tintball in a window; with --headless it runs without a display or sound card.\n";

// The exit statuses repeat GameRun::ExitStatus, and 3 winning over 1 is decided in
// GameRun::Finish, so a change there has to be made here too.
constexpr const char* kNotes =
    "In the window drag in the lower half of the screen (or hold W, A, S, D) to steer the ball;\n"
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

}  // namespace

// The setters hold a reference to `into`, so it must outlive the returned command line.
tb::app::CommandLine GameCommandLine::For(GameOptions& into) {
    tb::app::CommandLine line({.Usage = kUsage, .DataFolderName = DataFolderName, .Notes = kNotes});
    line.Add({"--autoplay", "",
              "a built-in player drags the on-screen joystick over each segment until it is painted",
              [&into](auto, auto) { into.Autoplay = true; }},
             "--frame-dt");
    line.Add({"--until-level", "N",
              "end the run once the player reaches level N (finishing the first picture reaches 2)",
              [&into](auto n, auto v) { into.UntilLevel = OptionValue::PositiveWhole(n, v); }},
             "--script");
    // The default itself sits in GameOptions::Levels and stays when the option is absent; the help
    // text only repeats it.
    line.Add({"--levels", "FILE",
              "the level catalogue, inside the content folder (default levels/catalog.json)",
              [&into](auto n, auto v) { into.Levels = OptionValue::Path(n, v); }});
    return line;
}

GameOptions GameCommandLine::Parse(const std::vector<std::string>& arguments) {
    GameOptions options;
    // Parsing fills `options` by two routes: the setters write the game's fields, then the
    // returned value is assigned to Engine alone and leaves those fields as set.
    options.Engine = For(options).Parse(arguments);
    return options;
}

std::string GameCommandLine::HelpText() {
    // For needs an object to bind its setters to, even when just the help is wanted.
    GameOptions unused;
    return For(unused).HelpText();
}
