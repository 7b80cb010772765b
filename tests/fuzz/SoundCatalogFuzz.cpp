// The sound catalogue, as any text, beside two real clips and a file that is no sound: it loads every
// clip it names or is refused with one error naming the catalogue or the clip.
#include <filesystem>
#include <stdexcept>

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzFolder.h"
#include "engine/core/ContentRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("sounds");
    static tb::audio::AudioSystem audio(tb::audio::AudioOutput::Null);
    static bool made = false;
    if (!made) {
        std::filesystem::path sounds = std::filesystem::path(TINTBALL_CONTENT_DIR) / "sounds";
        std::filesystem::create_directories(folder / "sounds");
        std::filesystem::copy_file(sounds / "click.ogg", folder / "sounds/click.ogg");
        std::filesystem::copy_file(sounds / "win.ogg", folder / "sounds/win.ogg");
        folder.Write("sounds/broken.ogg", "OggS not really");
        made = true;
    }
    tb::Log::SetConsoleEnabled(false);
    folder.Write("sounds/catalog.json", data, size);
    try {
        Pomrel::Catalogs::SoundCatalog::Load(audio, tb::ContentRoot(folder.Path()), folder / "sounds/catalog.json");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
