// The tintball executable: reads the command line, assembles the engine, builds the game scene and
// plays it in a window, or headless with a fixed frame time.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameCommandLine.h"
#include "GameRun.h"

namespace {

// The run of this process and its exit status once it is known. Both outlive main: in a browser the run
// goes on after main has returned, and ends the program itself. It is not torn down then, so that the
// page keeps showing its last frame.
std::unique_ptr<GameRun> gRun;
std::optional<int> gStatus;
bool gMainReturned = false;

void Finished(int status) {
    gStatus = status;
    if (!gMainReturned) return;
    (void)gRun.release();
    std::exit(status);
}

int Play(const GameOptions& options, const char* argv0) {
    gRun = std::make_unique<GameRun>(options, argv0);
    gRun->Play(Finished);
    if (!gStatus) {
        gMainReturned = true;
        return GameRun::Clean;
    }
    gRun.reset();
    return *gStatus;
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    try {
        options = GameCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "tintball: %s (see --help)\n", e.what());
        return GameRun::BadArguments;
    }
    if (options.Engine.Help) {
        std::fputs(GameCommandLine::HelpText().c_str(), stdout);
        return GameRun::Clean;
    }
    try {
        return Play(options, argv[0]);
    } catch (const std::exception& e) {
        gRun.reset();
        std::fprintf(stderr, "tintball: %s\n", e.what());
        return GameRun::CouldNotRun;
    }
}
