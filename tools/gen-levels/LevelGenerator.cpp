#include "LevelGenerator.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "GltfWriter.h"
#include "GoalIcon.h"
#include "SlabMesh.h"
#include "TexelCoverage.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

double Round2(double value) { return std::round(value * 100) / 100; }
double Floor2(double value) { return std::floor(value * 100) / 100; }

Json SegmentEntry(const Slab& slab, const tb::Mesh& mesh) {
    double coverage = TexelCoverage(mesh, SlabMesh::kTextureSize);
    Json entry = {{"Node", slab.Name},
                  {"color", {slab.Color.r, slab.Color.g, slab.Color.b, slab.Color.a}},
                  {"maxPercent", Floor2(coverage * LevelGenerator::kCountedShare)},
                  {"extendsIslandOffset", 1},
                  {"area", Round2(SlabMesh::TopArea(slab))}};
    if (slab.Spawn) {
        glm::dvec2 centre = SlabMesh::Centroid(slab);
        entry["SpawnPosition"] = {Round2(centre.x), slab.Height, Round2(centre.y)};
    }
    return entry;
}

Json WriteLevel(const std::filesystem::path& folder, const Picture& picture) {
    std::vector<GltfWriter::Node> nodes;
    Json segments = Json::array();
    for (const Slab& slab : picture.Slabs) {
        glm::dvec2 origin = SlabMesh::Origin(slab);
        nodes.push_back({slab.Name, SlabMesh::Make(slab), glm::vec3(origin.x, 0, origin.y)});
        segments.push_back(SegmentEntry(slab, nodes.back().Mesh));
    }
    GltfWriter::Write(folder, picture.Name, nodes);
    GoalIcon::Write(folder / (picture.Name + ".png"), picture);
    return {{"Model", picture.Name + ".gltf"},
            {"GoalIco", picture.Name + ".png"},
            {"_paintedPercent", picture.PaintedPercent},
            {"_paintables", segments}};
}

}  // namespace

void LevelGenerator::Generate(const std::filesystem::path& folder, const std::vector<Picture>& pictures) {
    std::filesystem::create_directories(folder);
    Json levels = Json::array();
    for (const Picture& picture : pictures) levels.push_back(WriteLevel(folder, picture));
    std::ofstream out(folder / "catalog.json", std::ios::binary | std::ios::trunc);
    out << Json{{"Levels", levels}}.dump(2) << "\n";
    if (!out) throw std::runtime_error("cannot write " + (folder / "catalog.json").string());
}

}  // namespace levelgen
