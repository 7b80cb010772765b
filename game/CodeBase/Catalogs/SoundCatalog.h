#pragma once

#include <filesystem>

#include "CodeBase/Catalogs/GameplaySoundCatalog.h"
#include "CodeBase/Catalogs/UISoundCatalog.h"

namespace tb {
class ContentRoot;
}
namespace tb::audio {
class AudioSystem;
}

namespace Pomrel::Catalogs {

// The authored list of sound clips. The clips belong to the AudioSystem they were loaded by.
class SoundCatalog {
public:
    ::Pomrel::Catalogs::GameplaySoundCatalog GameplaySoundCatalog;
    ::Pomrel::Catalogs::UISoundCatalog UISoundCatalog;

    // Reads a catalogue file, {"GameplaySoundCatalog": {"BackgroundMusic": "music.ogg", ...},
    // "UISoundCatalog": {...}}, with clip files relative to it, and loads every clip, all through `root`.
    // Throws std::runtime_error naming the file and the problem when it is unreadable, lacks a clip or
    // names one that cannot be loaded, or that is not a plain file in the content folder (tb::ContentError).
    static SoundCatalog Load(tb::audio::AudioSystem& audio, const tb::ContentRoot& root,
                             const std::filesystem::path& catalogFile);
};

}  // namespace Pomrel::Catalogs
