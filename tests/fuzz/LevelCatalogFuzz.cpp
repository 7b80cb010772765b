// The level catalogue, as any text, in a content folder that has the files a catalogue may name: it is
// read entry by entry or refused with one content error, and what it takes is within the stated ranges.
#include <cmath>

#include "CodeBase/Catalogs/LevelCatalogFile.h"
#include "engine/core/ContentError.h"
#include "engine/core/ContentRoot.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

using Pomrel::Catalogs::LevelCatalogFile;
using tb::fuzz::Check;

void CheckLevel(const LevelCatalogFile::Level& level, const tb::ContentRoot& root) {
    Check(root.Contains(level.Model) && root.Contains(level.GoalIco), "named files lie inside the content");
    Check(!level.Paintables.empty(), "a level has segments");
    for (const LevelCatalogFile::Segment& segment : level.Paintables) {
        for (int i = 0; i < 4; ++i) Check(segment.Color[i] >= 0 && segment.Color[i] <= 1, "colours lie in 0..1");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("catalog");
    static bool made = false;
    if (!made) {
        for (const char* name : {"levels/a.gltf", "levels/a.png", "levels/b.gltf", "levels/sub/c.png", "d.gltf"})
            folder.Write(name, "x");
        made = true;
    }
    folder.Write("levels/catalog.json", data, size);
    tb::ContentRoot root(folder.Path());
    try {
        for (const auto& level : LevelCatalogFile::Read(folder / "levels/catalog.json", root)) CheckLevel(level, root);
    } catch (const tb::ContentError&) {
    }
    return 0;
}
