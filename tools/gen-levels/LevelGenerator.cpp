/*
 * Turns pictures into playable levels: a glTF model and a goal icon for each, plus the
 * catalog.json that lists them. Build turns a picture's segments into slabs, and those same slabs
 * feed the icon, the model, the catalogue entry and the previews, so all of them show one
 * geometry. Generate works through a whole list and leaves out a picture that throws, while Add
 * handles a single picture, lets exceptions reach the caller and merges the entry into an existing
 * catalogue. In both, the catalogue is written only after the models have been read back.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "BallReach.h"
#include "ContactSheet.h"
#include "GltfWriter.h"
#include "GoalIcon.h"
#include "LevelPreview.h"
#include "Palette.h"
#include "PictureLayout.h"
#include "ReliefMesh.h"
#include "TexelCoverage.h"
#include "Tray.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/GltfModel.h"
#include "engine/render/PngFile.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

double Round2(double value) { return std::round(value * 100) / 100; }
// Rounding down keeps a limit from ending up above the value it came from: 0.9286 becomes 0.92,
// where Round2 would give 0.93.
double Floor2(double value) { return std::floor(value * 100) / 100; }

// One segment as the level has it.
struct Built {
    std::string Name;
    glm::dvec4 Color;
    double Height;
    bool Spawn;
    // Shared, so that the painted and unpainted part lists point at one mesh instead of copying
    // it.
    std::shared_ptr<tb::Mesh> Mesh;
    // Board (x, z); the y of this vector becomes the z of the node's translation, whose own y
    // stays 0.
    glm::dvec2 Origin;
    double Area;
    // The result of ReachableCoverage, before SegmentEntry scales it by kCountedShare.
    double Reachable;
    glm::dvec2 SpawnPoint;
};

// The segment's slab with its edge rounded over `bevel`; where the rounded edge would fold over itself
// (a waist narrower than the rounding, as traced drawings have), a slab with a sharp edge, and `bevel`
// becomes 0.
ReliefMesh Relief(const Segment& segment, const DistanceGrid& region, double& bevel) {
    try {
        return ReliefMesh(segment.Name, region, segment.Height, bevel);
    } catch (const std::runtime_error&) {
        // A sharp edge that fails has nothing left to fall back on, so the error goes on to the
        // caller.
        if (bevel == 0) throw;
        bevel = 0;
        return ReliefMesh(segment.Name, region, segment.Height, 0);
    }
}

std::vector<Built> Build(const Picture& picture) {
    // Laid out once for the whole picture, since a segment's region depends on the segments lying
    // over it; Region(i) belongs to Segments[i].
    PictureLayout layout(picture);
    std::vector<Built> built;
    for (size_t i = 0; i < picture.Segments.size(); ++i) {
        const Segment& segment = picture.Segments[i];
        const DistanceGrid& region = layout.Region(i);
        // A fresh copy for each segment: Relief may set it to 0, which must not sharpen the
        // segments after it. ReachableCoverage below then gets the bevel the mesh was really made
        // with.
        double bevel = picture.Bevel;
        ReliefMesh relief = Relief(segment, region, bevel);
        glm::dvec2 spawn;
        try {
            // Runs even for a segment whose Spawn is false, so a region that yields no point fails
            // the picture either way. The error is rethrown with the segment's name, as it may end
            // up in the list of pictures left out.
            spawn = SpawnPoint(region);
        } catch (const std::exception& e) {
            throw std::runtime_error("segment " + segment.Name + ": " + e.what());
        }
        // The values are matched to Built's fields by position, so a change in the order of the
        // fields must be made here too.
        built.push_back({segment.Name, segment.Color, segment.Height, segment.Spawn,
                         std::make_shared<tb::Mesh>(relief.Mesh()), relief.Origin(), relief.Area(),
                         ReachableCoverage(relief, region, bevel), spawn});
    }
    return built;
}

Json SegmentEntry(const Built& segment) {
    const glm::dvec4& c = segment.Color;
    Json entry = {{"Node", segment.Name},
                  {"color", {c.r, c.g, c.b, c.a}},
                  {"maxPercent", Floor2(segment.Reachable * LevelGenerator::kCountedShare)},
                  {"extendsIslandOffset", 1},
                  {"area", Round2(segment.Area)}};
    // The point lies on the slab's top: its height is the segment's, and SpawnPoint.y is the
    // board's z. Without Spawn the key is absent altogether, not null.
    if (segment.Spawn)
        entry["SpawnPosition"] = {Round2(segment.SpawnPoint.x), segment.Height, Round2(segment.SpawnPoint.y)};
    return entry;
}

std::vector<PictureRenderer::Part> Parts(const std::vector<Built>& segments, bool painted) {
    std::vector<PictureRenderer::Part> parts{Tray::Part()};
    for (const Built& segment : segments) {
        // Unpainted colours are one fifth segment and four fifths paper: a green of 0.36 over
        // paper's 0.95 gives 0.95 * 0.8 + 0.36 * 0.2 = 0.832.
        glm::dvec4 colour = painted ? segment.Color
                                    : glm::mix(palette::Paper, segment.Color, palette::PaperTint);
        parts.push_back({segment.Mesh, glm::vec3(segment.Origin.x, 0, segment.Origin.y), glm::vec4(colour)});
    }
    return parts;
}

Json WriteLevel(const std::filesystem::path& folder, const Picture& picture,
                const std::vector<Built>& segments, const std::vector<uint8_t>& icon) {
    std::vector<GltfWriter::Node> nodes;
    Json entries = Json::array();
    for (const Built& segment : segments) {
        // The translation is the one Parts uses, so the model's segments stand where the icon
        // shows them. The node holds its mesh by value, hence the copy.
        nodes.push_back(
            {segment.Name, *segment.Mesh, glm::vec3(segment.Origin.x, 0, segment.Origin.y)});
        entries.push_back(SegmentEntry(segment));
    }
    GltfWriter::Write(folder, picture.Name, nodes);
    tb::render::WritePng(folder / (picture.Name + ".png"), GoalIcon::kSize, GoalIcon::kSize, icon);
    return {{"Model", picture.Name + ".gltf"},
            {"GoalIco", picture.Name + ".png"},
            {"_paintedPercent", picture.PaintedPercent},
            {"_paintables", entries}};
}

// The model as the game reads it: glTF 2.0 with a mesh node for every segment.
void CheckModel(const std::filesystem::path& folder, const Picture& picture) {
    tb::GltfModel model = tb::GltfModel::Load(folder / (picture.Name + ".gltf"), tb::ContentRoot(folder));
    for (const Segment& segment : picture.Segments) {
        const tb::GltfModel::Node* node = model.FindNode(segment.Name);
        // Checks only that each named node exists and carries a mesh; the geometry itself is not
        // compared.
        if (!node || !node->Mesh) throw std::runtime_error("its model has no mesh for " + segment.Name);
    }
}

// The icon at a sixteenth of its width, enough to tell pictures apart.
std::vector<double> Thumbnail(const std::vector<uint8_t>& icon) {
    // 256 / 16 gives 16 cells a side and 1024 values in all. Pixel (37, 5) falls in cell (2, 0),
    // whose channels start at index 8, and each pixel adds 1/256 of its value, so a cell ends up
    // as a mean.
    constexpr int kStep = 16, kSide = GoalIcon::kSize / kStep;
    std::vector<double> thumbnail(kSide * kSide * 4, 0);
    for (int y = 0; y < GoalIcon::kSize; ++y) {
        for (int x = 0; x < GoalIcon::kSize; ++x) {
            for (int c = 0; c < 4; ++c)
                thumbnail[((y / kStep) * kSide + x / kStep) * 4 + c] +=
                    icon[(static_cast<size_t>(y) * GoalIcon::kSize + x) * 4 + c] / double(kStep * kStep);
        }
    }
    return thumbnail;
}

double IconDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    // The mean absolute difference, for two thumbnails of equal size. Against a threshold of 2,
    // icons that differ by 40 in all channels of 12 of the 256 cells score 1.875 and count as the
    // same; with 13 cells they score about 2.03 and pass.
    for (size_t k = 0; k < a.size(); ++k) sum += std::abs(a[k] - b[k]);
    return sum / static_cast<double>(a.size());
}

void WriteCatalogue(const std::filesystem::path& file, const Json& levels) {
    // Binary mode keeps line endings the same on every platform. A file that cannot be opened
    // leaves the stream failed, which the test after the write reports.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Json{{"Levels", levels}}.dump(2) << "\n";
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void Progress(const LevelGenerator::Options& options, size_t done, size_t count, const std::string& line) {
    if (!options.Progress) return;
    std::printf("gen-levels: [%zu/%zu] %s\n", done, count, line.c_str());
    // Flushed so that a line shows up at once even when the output goes to a pipe.
    std::fflush(stdout);
}

// A level's name names its files: lower-case letters, digits and hyphens only, so that it stays a
// plain file name inside the catalogue's folder.
void CheckName(const std::string& name) {
    // The empty test must come first, as front() needs at least one character.
    const bool plain = !name.empty() && name.size() <= 40 && name.front() != '-' &&
                       std::all_of(name.begin(), name.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
                       });
    if (!plain)
        throw std::runtime_error("\"" + name + "\" cannot name a level: use up to 40 lower-case letters, digits and hyphens");
}

// What makes a level harder: more segments, a smaller smallest one.
std::string Summary(const std::vector<Built>& segments) {
    // Needs at least one segment, since the search starts from the first one's area.
    double smallest = segments.front().Area;
    for (const Built& segment : segments) smallest = std::min(smallest, segment.Area);
    char line[96];
    std::snprintf(line, sizeof line, "%zu segments, the smallest %.2f square units", segments.size(), smallest);
    return line;
}

}  // namespace

LevelGenerator::Outcome LevelGenerator::Generate(const std::filesystem::path& folder,
                                                 const std::vector<PictureSource>& pictures,
                                                 const Options& options) {
    std::filesystem::create_directories(folder);
    Outcome outcome;
    Json catalogue = Json::array();
    std::vector<std::pair<std::string, std::vector<Built>>> previews;
    {
        // The enclosing block ends this renderer's life before LevelPreview sets up its own.
        PictureRenderer renderer({GoalIcon::kFrameSize, GoalIcon::kFrameSize});
        std::vector<std::pair<std::string, std::vector<double>>> icons;
        ContactSheet sheet;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const std::string& name = pictures[i].Name;
            try {
                CheckName(name);
                const Picture picture = pictures[i].Make();
                std::vector<Built> segments = Build(picture);
                std::vector<uint8_t> icon = GoalIcon::Render(renderer, Parts(segments, true));
                std::vector<double> thumbnail = Thumbnail(icon);
                // Compared only with icons already accepted, and before anything is written for
                // this picture.
                for (const auto& [other, pixels] : icons) {
                    if (IconDifference(thumbnail, pixels) < kLeastIconDifference)
                        throw std::runtime_error("its goal icon looks like " + other + "'s");
                }
                // The files must be on disk for CheckModel to read them back; if it throws, the
                // handler below removes them. The lists are added to only after it passes, so the
                // catalogue, the contact sheet and the later icon comparisons hold accepted levels
                // alone.
                Json entry = WriteLevel(folder, picture, segments, icon);
                CheckModel(folder, picture);
                catalogue.push_back(std::move(entry));
                sheet.Add(icon);
                icons.emplace_back(name, std::move(thumbnail));
                outcome.Written.push_back(name);
                Progress(options, i + 1, pictures.size(), name + ": " + Summary(segments));
                // Moved from last, because Summary still reads the segments in the step before.
                if (options.Previews) previews.emplace_back(name, std::move(segments));
            } catch (const std::exception& e) {
                for (const char* extension : {".gltf", ".bin", ".png"})
                    std::filesystem::remove(folder / (name + extension));
                outcome.LeftOut.push_back(name + ": " + e.what());
                Progress(options, i + 1, pictures.size(), name + " left out: " + e.what());
            }
        }
        if (options.ContactSheet) sheet.Write(*options.ContactSheet);
    }
    // Written even when every picture was left out, with an empty list of levels.
    WriteCatalogue(folder / "catalog.json", catalogue);
    if (options.Previews) {
        std::filesystem::create_directories(*options.Previews);
        LevelPreview preview;
        for (const auto& [name, segments] : previews) {
            preview.Write(*options.Previews / (name + "-start.png"), Parts(segments, false));
            preview.Write(*options.Previews / (name + "-done.png"), Parts(segments, true));
        }
    }
    return outcome;
}

std::vector<PictureSource> LevelGenerator::Ready(std::vector<Picture> pictures) {
    std::vector<PictureSource> sources;
    for (Picture& picture : pictures) {
        auto shared = std::make_shared<const Picture>(std::move(picture));
        // Taking the name from the picture keeps it equal to the one WriteLevel gives the files.
        // The lambda holds a shared pointer, so copying a source does not copy the picture, while
        // each call to Make returns a fresh copy.
        sources.push_back({shared->Name, [shared] { return *shared; }});
    }
    return sources;
}

void LevelGenerator::Add(const std::filesystem::path& folder, const Picture& picture, const Options& options) {
    CheckName(picture.Name);
    std::filesystem::create_directories(folder);
    const std::vector<Built> segments = Build(picture);
    std::vector<uint8_t> icon;
    {
        PictureRenderer renderer({GoalIcon::kFrameSize, GoalIcon::kFrameSize});
        icon = GoalIcon::Render(renderer, Parts(segments, true));
    }
    Json entry = WriteLevel(folder, picture, segments, icon);
    // Comes before the catalogue is touched, so a model that does not read back never gets an
    // entry.
    CheckModel(folder, picture);
    const std::filesystem::path file = folder / "catalog.json";
    Json levels = Json::array();
    if (std::filesystem::exists(file)) {
        // This stream closes at the end of the block, before WriteCatalogue truncates the same
        // file. Malformed JSON or a missing "Levels" throws here, while the old catalogue is still
        // whole.
        std::ifstream in(file, std::ios::binary);
        levels = Json::parse(in).at("Levels");
    }
    // An entry without a "Model" compares as an empty string and so never matches. A match is
    // replaced in place, which keeps the level's position in the order.
    auto same = std::find_if(levels.begin(), levels.end(),
                             [&](const Json& level) { return level.value("Model", "") == entry["Model"]; });
    if (same != levels.end())
        *same = entry;
    else
        levels.push_back(entry);
    WriteCatalogue(file, levels);
    if (options.Previews) {
        std::filesystem::create_directories(*options.Previews);
        LevelPreview preview;
        preview.Write(*options.Previews / (picture.Name + "-start.png"), Parts(segments, false));
        preview.Write(*options.Previews / (picture.Name + "-done.png"), Parts(segments, true));
    }
}

}  // namespace levelgen
