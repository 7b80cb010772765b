/*
 * Loads the sound catalogue in three steps: the JSON text is read into plain structs of file
 * names, every name is checked to be present, and then each clip is loaded and its address stored
 * in the result. One table in Load ties each member's name to its file name and its destination,
 * so both loops cover the same clips. A new clip needs a member in the file struct, a JsonField
 * and a row in that table.
 */
#include "CodeBase/Catalogs/SoundCatalog.h"

#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"
#include "engine/services/JsonError.h"
#include "engine/services/JsonSerializer.h"
#include "engine/core/ContentError.h"

namespace {

// The catalogue file: clip file names, relative to it, under the members of the two catalogues.
struct GameplayFiles {
    std::string BackgroundMusic;
    std::string BallPaint;
    std::string BallRoll;
    std::string BallExplosion;
};

struct UIFiles {
    std::string Win;
    std::string Lose;
    std::string DefaultClick;
};

struct CatalogFiles {
    GameplayFiles GameplaySoundCatalog;
    UIFiles UISoundCatalog;
};

}  // namespace

// This and the two specializations below must come before the Overwrite call in ReadFiles, which
// needs them to map the JSON members to the structs.
template <>
struct tb::services::JsonFields<GameplayFiles> {
    static constexpr auto List = std::make_tuple(
        JsonField("BackgroundMusic", &GameplayFiles::BackgroundMusic),
        JsonField("BallPaint", &GameplayFiles::BallPaint), JsonField("BallRoll", &GameplayFiles::BallRoll),
        JsonField("BallExplosion", &GameplayFiles::BallExplosion));
};

template <>
struct tb::services::JsonFields<UIFiles> {
    static constexpr auto List =
        std::make_tuple(JsonField("Win", &UIFiles::Win), JsonField("Lose", &UIFiles::Lose),
                        JsonField("DefaultClick", &UIFiles::DefaultClick));
};

template <>
struct tb::services::JsonFields<CatalogFiles> {
    static constexpr auto List =
        std::make_tuple(JsonField("GameplaySoundCatalog", &CatalogFiles::GameplaySoundCatalog),
                        JsonField("UISoundCatalog", &CatalogFiles::UISoundCatalog));
};

namespace Pomrel::Catalogs {
namespace {

// The problem continues the sentence begun here, so it must start with a verb, as in "names no
// clip for UISoundCatalog.Lose".
[[noreturn]] void Fail(const std::filesystem::path& catalogFile, const std::string& problem) {
    throw std::runtime_error("the sound catalogue " + catalogFile.string() + " " + problem);
}

// Failures to read and failures to parse both leave here as a std::runtime_error that names the
// catalogue.
CatalogFiles ReadFiles(const tb::ContentRoot& root, const std::filesystem::path& catalogFile) {
    std::string text;
    try {
        text = root.Read(catalogFile, tb::ContentLimits::Description);
    } catch (const tb::ContentError& e) {
        Fail(catalogFile, e.Problem());
    }
    // Every name starts out empty, so one that parsing does not fill is still empty when Load
    // looks for gaps.
    CatalogFiles files;
    try {
        tb::services::JsonSerializer::Overwrite(text, files);
    } catch (const tb::services::JsonError& e) {
        Fail(catalogFile, std::string("is ") + e.what());
    }
    return files;
}

// One row of Load's table. It owns nothing: File refers to a string in the parsed names and Slot
// points at the catalogue member to fill, so both must outlive the row.
struct NamedClip {
    const char* Member;
    const std::string& File;
    const tb::audio::AudioClip** Slot;
};

}  // namespace

// An exception from Resolve or LoadClip passes through unchanged, and the caller then gets no
// catalogue, not even a partly filled one.
SoundCatalog SoundCatalog::Load(tb::audio::AudioSystem& audio, const tb::ContentRoot& root,
                                const std::filesystem::path& catalogFile) {
    CatalogFiles files = ReadFiles(root, catalogFile);
    SoundCatalog catalog;
    // These must be references: the table takes the addresses of their members, and a copy would
    // leave the returned catalogue's pointers null.
    auto& play = catalog.GameplaySoundCatalog;
    auto& ui = catalog.UISoundCatalog;
    const NamedClip clips[] = {
        {"GameplaySoundCatalog.BackgroundMusic", files.GameplaySoundCatalog.BackgroundMusic,
         &play.BackgroundMusic},
        {"GameplaySoundCatalog.BallPaint", files.GameplaySoundCatalog.BallPaint, &play.BallPaint},
        {"GameplaySoundCatalog.BallRoll", files.GameplaySoundCatalog.BallRoll, &play.BallRoll},
        {"GameplaySoundCatalog.BallExplosion", files.GameplaySoundCatalog.BallExplosion, &play.BallExplosion},
        {"UISoundCatalog.Win", files.UISoundCatalog.Win, &ui.Win},
        {"UISoundCatalog.Lose", files.UISoundCatalog.Lose, &ui.Lose},
        {"UISoundCatalog.DefaultClick", files.UISoundCatalog.DefaultClick, &ui.DefaultClick},
    };
    // A catalogue with a gap is reported as such before any clip is decoded.
    for (const NamedClip& clip : clips) {
        if (clip.File.empty()) Fail(catalogFile, std::string("names no clip for ") + clip.Member);
    }
    // Only plain files of the content folder are opened: a name leading elsewhere, or to a FIFO that would
    // hold the decoder for ever, is refused naming the catalogue.
    for (const NamedClip& clip : clips) *clip.Slot = &audio.LoadClip(root, root.Resolve(catalogFile, clip.File));
    return catalog;
}

}  // namespace Pomrel::Catalogs
