/*
 * Keeps one PNG per level, such as painting-3.png for level 3, beside the key-value store's file
 * and turns it back into a texture. Save and Load meet only through FileOf, so both must go on
 * using the same name. A picture that cannot be written or shown costs a warning, and the caller
 * gets false or null.
 */
#include "CodeBase/Game/SaveLoad/PaintingStore.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/PngFile.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/RegularFile.h"
#include "engine/services/StoredFileError.h"

namespace Pomrel::Game {

std::filesystem::path PaintingStore::FileOf(int32_t level) const {
    const auto& store = tb::World::Current().GetSubsystem<tb::services::KeyValueStore>();
    return store.FilePath().parent_path() / ("painting-" + std::to_string(level) + ".png");
}

bool PaintingStore::Save(int32_t level, const tb::render::PngImage& painting) {
    try {
        tb::services::AtomicFile::Write(FileOf(level),
                                        tb::render::EncodePng(painting.Width, painting.Height, painting.Rgba));
        return true;
    } catch (const std::exception& e) {
        tb::Log::Warning("The painting of level " + std::to_string(level) + " is not kept: " + e.what());
        return false;
    }
}

std::shared_ptr<const tb::render::Texture> PaintingStore::Load(int32_t level) {
    std::filesystem::path file = FileOf(level);
    try {
        std::optional<tb::services::RegularFile> opened = tb::services::RegularFile::Open(file);
        // No file is the normal case for a level without a kept painting, so it gives null with no
        // warning.
        if (!opened) return nullptr;
        // After a device reset the picture is read again from its file, which only a new finish replaces.
        auto read = [file] {
            std::optional<tb::services::RegularFile> again = tb::services::RegularFile::Open(file);
            if (!again) throw std::runtime_error("it is gone");
            return tb::render::DecodePng(again->Read(MaxFileSize), MaxSide);
        };
        // Decoding at once brings a damaged file to light here, where the handlers below turn it
        // into null; read runs later, outside them.
        return tb::render::MakeTexture(tb::render::DecodePng(opened->Read(MaxFileSize), MaxSide), read);
    } catch (const tb::services::StoredFileError& e) {
        WarnOnce(level, e.what());
    } catch (const std::runtime_error& e) {
        WarnOnce(level, std::string("is not a picture the game can show (") + e.what() + ")");
    }
    return nullptr;
}

void PaintingStore::WarnOnce(int32_t level, const std::string& problem) {
    // insert reports false for a level already in the set, so a second failed Load of level 3 logs
    // nothing.
    if (!_warned.insert(level).second) return;
    tb::Log::Warning(FileOf(level).string() + " " + problem + "; the level's goal picture is shown instead");
}

}  // namespace Pomrel::Game
