// The sound catalogue, as any text ("#pad" inputs stand for files past the size limit), beside two real
// clips, a file that is no sound, and decoys: a copy of a clip outside the content folder, a link leading
// to it, a FIFO. It loads every clip it names or is refused with one short error naming the catalogue or
// the clip, nothing outside the folder is ever opened, and what it loads is what a second, plain parse
// finds: each member's clip from the file it names.
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/OpenedFiles.h"

namespace {

namespace fs = std::filesystem;
using tb::fuzz::Check;

void MakeContent(const tb::fuzz::FuzzFolder& folder) {
    fs::path sounds = fs::path(TINTBALL_CONTENT_DIR) / "sounds";
    fs::create_directories(folder / "content/sounds");
    fs::copy_file(sounds / "click.ogg", folder / "content/sounds/click.ogg");
    fs::copy_file(sounds / "win.ogg", folder / "content/sounds/win.ogg");
    fs::copy_file(sounds / "click.ogg", folder / "outside.ogg");
    folder.Write("content/sounds/broken.ogg", "OggS not really");
    fs::create_symlink(folder / "outside.ogg", folder / "content/sounds/away.ogg");
    ::mkfifo((folder / "content/sounds/pipe.ogg").c_str(), 0644);
}

// A clip is the one its member names: its name is the file's stem.
void CheckClip(const tb::audio::AudioClip* clip, const nlohmann::json& written, const char* group, const char* member) {
    Check(clip != nullptr, "every member has its clip");
    std::string named = written.at(group).at(member).get<std::string>();
    Check(clip->Name() == fs::path(named).stem().string(), "each clip comes from the file its member names");
}

void CheckCatalog(const Pomrel::Catalogs::SoundCatalog& catalog, const std::string& text) {
    nlohmann::json written = nlohmann::json::parse(text, nullptr, false);
    Check(written.is_object(), "a catalogue that is read is an object");
    const auto& play = catalog.GameplaySoundCatalog;
    const auto& ui = catalog.UISoundCatalog;
    CheckClip(play.BackgroundMusic, written, "GameplaySoundCatalog", "BackgroundMusic");
    CheckClip(play.BallPaint, written, "GameplaySoundCatalog", "BallPaint");
    CheckClip(play.BallRoll, written, "GameplaySoundCatalog", "BallRoll");
    CheckClip(play.BallExplosion, written, "GameplaySoundCatalog", "BallExplosion");
    CheckClip(ui.Win, written, "UISoundCatalog", "Win");
    CheckClip(ui.Lose, written, "UISoundCatalog", "Lose");
    CheckClip(ui.DefaultClick, written, "UISoundCatalog", "DefaultClick");
}

// The documented refusals: about the catalogue ("the sound catalogue <file> ...", or "<file>: names ..."
// for a clip it names that is no plain file inside the folder), or about a clip that does not decode.
bool IsDocumented(const std::string& message, const fs::path& catalogue, const fs::path& content) {
    return message.starts_with("the sound catalogue " + catalogue.string() + " ") ||
           message.starts_with(catalogue.string() + ": names ") ||
           message.starts_with("cannot load the sound clip " + content.string() + "/");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("sounds");
    static tb::audio::AudioSystem audio(tb::audio::AudioOutput::Null);
    static bool made = (MakeContent(folder), true);
    (void)made;
    tb::Log::SetConsoleEnabled(false);
    tb::fuzz::FuzzFolder::Input written = folder.WriteInput("content/sounds/catalog.json", data, size);
    fs::path catalogue = folder / "content/sounds/catalog.json";
    tb::fuzz::OpenedFiles opened;
    try {
        auto catalog = Pomrel::Catalogs::SoundCatalog::Load(audio, tb::ContentRoot(folder / "content"), catalogue);
        Check(written.Size <= tb::ContentLimits::Description.Bytes, "a catalogue past its limit is never read");
        Check(!opened.Paths().empty(), "the watch sees the catalogue opened");
        CheckCatalog(catalog, written.Whole());
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        Check(IsDocumented(message, catalogue, folder / "content"), "a refusal is one of the documented ones");
        Check(message.find('\n') == std::string::npos && message.size() < catalogue.string().size() + 300,
              "a refusal is one short line");
    }
    opened.CheckAllInside(folder / "content");
    return 0;
}
