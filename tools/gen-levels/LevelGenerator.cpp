/*
 * Turns pictures into level files: a model and a goal icon for each, one catalogue for them all,
 * and before-and-after previews on request. Every picture is first built into a list of segments
 * holding mesh, place, area, reachable share and spawn point. The model, the icon, the catalogue
 * entry and the previews are all made from that same list, so they agree with one another. The
 * built segments point back into the given pictures, which must stay in place until the work is
 * done.
 */
#include "LevelGenerator.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "BallReach.h"
#include "GltfWriter.h"
#include "GoalIcon.h"
#include "LevelPreview.h"
#include "Palette.h"
#include "PictureLayout.h"
#include "ReliefMesh.h"
#include "TexelCoverage.h"
#include "Tray.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

double Round2(double value) { return std::round(value * 100) / 100; }
// Rounds down so that a limit is never written higher than it was computed: 45.678 gives 45.67,
// where Round2 would give 45.68.
double Floor2(double value) { return std::floor(value * 100) / 100; }

// One segment as the level has it.
struct Built {
    // Not owned: it points into the picture's own segment list, which must not be changed or moved
    // meanwhile.
    const Segment* Source;
    // Shared, so that the icon and both previews can draw the mesh without building it again.
    std::shared_ptr<tb::Mesh> Mesh;
    // A point in the picture's plane; its y becomes the world's z wherever the mesh is placed.
    glm::dvec2 Origin;
    double Area;
    double Reachable;
    glm::dvec2 Spawn;
};

// The layout is made from the whole picture, and region i belongs to segment i. The result keeps
// that order.
std::vector<Built> Build(const Picture& picture) {
    PictureLayout layout(picture);
    std::vector<Built> built;
    for (size_t i = 0; i < picture.Segments.size(); ++i) {
        const Segment& segment = picture.Segments[i];
        const DistanceGrid& region = layout.Region(i);
        ReliefMesh relief(segment.Name, region, segment.Height, picture.Bevel);
        built.push_back({&segment, std::make_shared<tb::Mesh>(relief.Mesh()), relief.Origin(), relief.Area(),
                         ReachableCoverage(relief, region, picture.Bevel), SpawnPoint(region)});
    }
    return built;
}

Json SegmentEntry(const Built& segment) {
    const glm::dvec4& c = segment.Source->Color;
    Json entry = {{"Node", segment.Source->Name},
                  {"color", {c.r, c.g, c.b, c.a}},
                  {"maxPercent", Floor2(segment.Reachable * LevelGenerator::kCountedShare)},
                  {"extendsIslandOffset", 1},
                  {"area", Round2(segment.Area)}};
    // Written only for segments that ask for a spawn. The segment's height goes in the middle, as
    // the world's y.
    if (segment.Source->Spawn)
        entry["SpawnPosition"] = {Round2(segment.Spawn.x), segment.Source->Height, Round2(segment.Spawn.y)};
    return entry;
}

// The tray always comes first. Unpainted segments get the paper colour mixed with a share of their
// own.
std::vector<PictureRenderer::Part> Parts(const std::vector<Built>& segments, bool painted) {
    std::vector<PictureRenderer::Part> parts{Tray::Part()};
    for (const Built& segment : segments) {
        glm::dvec4 colour = painted ? segment.Source->Color
                                    : glm::mix(palette::Paper, segment.Source->Color, palette::PaperTint);
        parts.push_back({segment.Mesh, glm::vec3(segment.Origin.x, 0, segment.Origin.y), glm::vec4(colour)});
    }
    return parts;
}

// The catalogue entry refers to the files by bare name, so they have to stay in the same folder.
// Two pictures of the same name would overwrite each other's files.
Json WriteLevel(const std::filesystem::path& folder, const Picture& picture,
                const std::vector<Built>& segments, PictureRenderer& icons) {
    std::vector<GltfWriter::Node> nodes;
    Json entries = Json::array();
    for (const Built& segment : segments) {
        nodes.push_back(
            {segment.Source->Name, *segment.Mesh, glm::vec3(segment.Origin.x, 0, segment.Origin.y)});
        entries.push_back(SegmentEntry(segment));
    }
    GltfWriter::Write(folder, picture.Name, nodes);
    GoalIcon::Write(folder / (picture.Name + ".png"), icons, Parts(segments, true));
    return {{"Model", picture.Name + ".gltf"},
            {"GoalIco", picture.Name + ".png"},
            {"_paintedPercent", picture.PaintedPercent},
            {"_paintables", entries}};
}

}  // namespace

void LevelGenerator::Generate(const std::filesystem::path& folder, const std::vector<Picture>& pictures,
                              const std::optional<std::filesystem::path>& previews) {
    std::filesystem::create_directories(folder);
    std::vector<std::vector<Built>> levels;
    // All pictures are built before any level file is written, so an exception while building
    // leaves existing files untouched.
    for (const Picture& picture : pictures) levels.push_back(Build(picture));
    Json catalogue = Json::array();
    {
        // One renderer serves all the icons and is released at the end of this block, before the
        // previews begin.
        PictureRenderer icons({GoalIcon::kFrameSize, GoalIcon::kFrameSize});
        for (size_t i = 0; i < pictures.size(); ++i)
            catalogue.push_back(WriteLevel(folder, pictures[i], levels[i], icons));
    }
    std::ofstream out(folder / "catalog.json", std::ios::binary | std::ios::trunc);
    out << Json{{"Levels", catalogue}}.dump(2) << "\n";
    if (!out) throw std::runtime_error("cannot write " + (folder / "catalog.json").string());
    if (!previews) return;
    std::filesystem::create_directories(*previews);
    LevelPreview preview;
    for (size_t i = 0; i < pictures.size(); ++i) {
        preview.Write(*previews / (pictures[i].Name + "-start.png"), Parts(levels[i], false));
        preview.Write(*previews / (pictures[i].Name + "-done.png"), Parts(levels[i], true));
    }
}

}  // namespace levelgen
