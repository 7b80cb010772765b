// The level catalogue, as any text ("#pad" inputs stand for files past the size limit), in a content folder
// with the files a catalogue may name, beside decoys outside it (a copy of each, and a link from inside
// leading out). It is read entry by entry or refused with one short content error naming the catalogue.
// What it takes is checked against what is there and against a second, plain parse: every file opened, and
// every file a level names, lies inside the folder; each level holds what is written, every number within
// its documented range.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "CodeBase/Catalogs/LevelCatalogFile.h"
#include "engine/core/ContentError.h"
#include "engine/core/ContentRoot.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/OpenedFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Pomrel::Catalogs::LevelCatalogFile;
using tb::fuzz::Check;

const char* const kInside[] = {"content/levels/a.gltf", "content/levels/a.png", "content/levels/b.gltf",
                               "content/levels/sub/c.png", "content/d.gltf"};

// Where a name leads, links and all, as far as it exists: a later level's files are only placed at load,
// so a missing one is taken as long as it would lie inside.
bool LeadsInside(const tb::fuzz::FuzzFolder& folder, const fs::path& named) {
    std::error_code error;
    fs::path content = fs::canonical(folder / "content"), led = fs::weakly_canonical(named, error);
    if (error) return false;
    auto [contentEnd, ledAt] = std::mismatch(content.begin(), content.end(), led.begin(), led.end());
    return contentEnd == content.end() && ledAt != led.end();
}

bool Within(double v, double low, bool lowOpen, double high) {
    return std::isfinite(v) && (lowOpen ? v > low : v >= low) && v <= high;
}

// Whether a member is written; null counts as left out.
bool Has(const json& object, const char* key) { return object.contains(key) && !object.at(key).is_null(); }

// The number written, as the float the reader takes it as.
float Written(const json& object, const char* key, float fallback = 0) {
    return Has(object, key) ? static_cast<float>(object.at(key).get<double>()) : fallback;
}

void CheckSegment(const LevelCatalogFile::Segment& segment, const json& written) {
    Check(segment.Node == written.at("Node").get<std::string>(), "a segment names the node written");
    Check(Within(segment.MaxPercent, 0, true, 100) && segment.MaxPercent == Written(written, "maxPercent"),
          "maxPercent is as written, above 0 and at most 100");
    Check(Within(segment.Area, 0, true, 3.5e38) && segment.Area == Written(written, "area"), "area is as written, above 0");
    Check(Within(segment.ExtendsIslandOffset, 0, false, 16) &&
              segment.ExtendsIslandOffset == Written(written, "extendsIslandOffset", 1),
          "extendsIslandOffset is as written or 1, from 0 to 16");
    for (int i = 0; i < 4; ++i)
        Check(segment.Color[i] >= 0 && segment.Color[i] <= 1, "colours lie in 0..1");
    Check(segment.SpawnPosition.has_value() == Has(written, "SpawnPosition"), "a spawn point is there when written");
    if (segment.SpawnPosition) {
        for (int i = 0; i < 3; ++i) Check(std::isfinite((*segment.SpawnPosition)[i]), "a spawn point is finite");
    }
}

void CheckLevels(const tb::fuzz::FuzzFolder& folder, const std::vector<LevelCatalogFile::Level>& levels,
                 const std::string& text) {
    json written = json::parse(text, nullptr, false);
    Check(written.is_object() && written["Levels"].is_array(), "a catalogue that is read has a list of levels");
    const json& entries = written["Levels"];
    Check(!levels.empty() && levels.size() == entries.size(), "every level written is read");
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelCatalogFile::Level& level = levels[i];
        Check(LeadsInside(folder, level.Model) && LeadsInside(folder, level.GoalIco),
              "the files a level names lie inside the content folder");
        Check(Within(level.PaintedPercent, 0, true, 100) && level.PaintedPercent == Written(entries[i], "_paintedPercent"),
              "_paintedPercent is as written, above 0 and at most 100");
        const json& segments = entries[i].at("_paintables");
        Check(level.Paintables.size() == segments.size(), "every segment written is read");
        for (size_t s = 0; s < segments.size(); ++s) CheckSegment(level.Paintables[s], segments[s]);
    }
}

void MakeContent(const tb::fuzz::FuzzFolder& folder) {
    for (const char* name : kInside) folder.Write(name, "x");
    folder.Write("outside.gltf", "x");
    folder.Write("outside.png", "x");
    fs::create_symlink(folder / "outside.gltf", folder / "content/levels/away.gltf");
    fs::create_symlink(folder / "outside.png", folder / "content/levels/away.png");
    ::mkfifo((folder / "content/levels/pipe.png").c_str(), 0644);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("catalog");
    static bool made = (MakeContent(folder), true);
    (void)made;
    tb::fuzz::FuzzFolder::Input written = folder.WriteInput("content/levels/catalog.json", data, size);
    fs::path catalog = folder / "content/levels/catalog.json";
    tb::ContentRoot root(folder / "content");
    tb::fuzz::OpenedFiles opened;
    try {
        std::vector<LevelCatalogFile::Level> levels = LevelCatalogFile::Read(catalog, root);
        opened.CheckAllInside(folder / "content");
        Check(!opened.Paths().empty(), "the watch sees the catalogue opened");
        Check(written.Size <= LevelCatalogFile::Limit.Bytes, "a catalogue past its limit is never read");
        CheckLevels(folder, levels, written.Whole());
    } catch (const tb::ContentError& e) {
        opened.CheckAllInside(folder / "content");
        Check(e.File() == catalog, "a refusal names the catalogue");
        Check(std::string(e.what()).find('\n') == std::string::npos && e.Problem().size() < 300,
              "a refusal is one short line");
        if (written.Size > LevelCatalogFile::Limit.Bytes)
            Check(e.Problem() == "is larger than 8 MiB, the limit for a level catalogue", "a catalogue past its limit is refused for it");
    }
    return 0;
}
