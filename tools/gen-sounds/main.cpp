// Synthesises the game's sound clips into the folder given on the command line (content/sounds).

#include <cstdio>
#include <exception>
#include <filesystem>

#include "OggFile.h"
#include "Sounds.h"

namespace {

// `Make` is a plain function pointer, so the table can be constexpr and no clip is synthesised
// before main reaches its row.
struct Clip {
    const char* File;
    gensounds::Signal (*Make)();
    double PeakDecibels;  // loudness relative to the other clips
};

// Clips are made and written in this order; a failure keeps the files already written and skips
// the rows after it.
constexpr Clip kClips[] = {
    {"background-music.ogg", gensounds::MusicLoop, -4.0},
    {"ball-paint.ogg", gensounds::PaintLoop, -5.0},
    {"ball-roll.ogg", gensounds::RollLoop, -5.0},
    {"ball-explosion.ogg", gensounds::Explosion, -1.5},
    {"win.ogg", gensounds::WinJingle, -2.0},
    {"lose.ogg", gensounds::LoseFigure, -3.0},
    {"click.ogg", gensounds::Click, -6.0},
};

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means a wrong command line, 1 an exception while making or writing the clips.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder, e.g. content/sounds>\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        for (const Clip& clip : kClips) {
            gensounds::Signal signal = clip.Make();
            // WriteOgg scales its own copy, and `signal` still has its length for the line printed
            // next.
            gensounds::WriteOgg(folder / clip.File, signal, clip.PeakDecibels);
            std::printf("%-22s %6.2f s\n", clip.File, gensounds::SecondsAt(signal.size()));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tintball_gen_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
