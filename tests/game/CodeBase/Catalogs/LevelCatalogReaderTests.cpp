/*
 * Writes a small level folder to disk, loads its catalogue and checks both what comes out and how
 * faults are reported. Tests edit the JSON and the model in memory, write them out, then take up
 * to three steps: load the catalogue, instantiate a level's paintables, ask for a level's icon. An
 * edit reaches the reader only once the content has been written again. The table at the end sends
 * one fault per case through the same three steps and expects an error that names the file at
 * fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Catalogs/LevelCatalogReader.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "engine/core/ContentError.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Scene.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/core/GltfFixture.h"
#include "tests/engine/render/GpuFixture.h"
#include "tests/engine/services/TempFolder.h"

namespace Pomrel::Catalogs {
namespace {

using tb::test::GltfFixture;

// A content folder of one level, levels/catalog.json naming quad.gltf and icon.png, that each test
// may break before loading it.
class LevelCatalogReaderTest : public tb::render::test::GpuFixture {
protected:
    // Starts from content that loads without error, so a test that breaks one thing knows which
    // fault it is seeing.
    LevelCatalogReaderTest() : _model(GltfFixture::Quad()) {
        // The JSON library reads a brace list of string-keyed pairs as an object and other lists
        // as arrays. The extra pair of braces around the level, and around the segment, is what
        // makes each a list of one object.
        _catalog = {{"Levels",
                     {{{"Model", "quad.gltf"},
                       {"GoalIco", "icon.png"},
                       {"_paintedPercent", 80},
                       {"_paintables",
                        {{{"Node", "Quad"},
                          {"color", {0.5, 0.25, 1, 1}},
                          {"maxPercent", 90},
                          {"area", 2},
                          {"SpawnPosition", {1, 0.5, 1}}}}}}}}};
    }

    // The content root is one folder above the levels, so a path that climbs out of levels/ twice,
    // such as ../../quad.gltf, ends up outside it.
    std::filesystem::path Content() const { return _folder / "content"; }
    std::filesystem::path Levels() const { return Content() / "levels"; }
    // A reference into _catalog, valid only while the lists around it stay as they are: replacing
    // or growing Levels or _paintables can leave it dangling, so ask for it again after such a
    // change.
    nlohmann::json& Segment() { return _catalog["Levels"][0]["_paintables"][0]; }

    // Overwrites whatever is there, so a test can call it again to repair files it has broken. The
    // streams are temporaries that close at the end of their statement, which puts the bytes on
    // disk before a load follows.
    void WriteContent() {
        _model.Write(Levels() / "quad.gltf");
        std::ofstream(Levels() / "catalog.json") << _catalog.dump();
        // Four RGBA pixels, 2 x 2 x 4 = 16 bytes. The width of 2 is what a test later recognises
        // the icon by.
        const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
        tb::render::WritePng(Levels() / "icon.png", 2, 2, pixels);
    }

    // Reads from disk on each call and keeps nothing in the fixture, so two calls in one test see
    // the files as they are at each moment.
    LevelCatalog Load() {
        return LevelCatalogReader::Load(Levels() / "catalog.json", tb::ContentRoot(Content()));
    }

    tb::test::TempFolder _folder;
    GltfFixture _model;
    nlohmann::json _catalog;
};

TEST_F(LevelCatalogReaderTest, ASegmentTakesItsNodesPlaceAndItsSpawnPointInThePicturesSpace) {
    // A quarter turn about the vertical axis, together with the shift below, makes a spawn point
    // wrongly taken relative to the node land somewhere clearly different.
    glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    _model.Model["nodes"][0]["translation"] = {2, 0, 0};
    // glTF stores a rotation as x, y, z, w, so the components are written out by name in that
    // order.
    _model.Model["nodes"][0]["rotation"] = {turn.x, turn.y, turn.z, turn.w};
    // Erasing an absent key from a JSON object is allowed; the line makes certain that the default
    // checked below is what applies.
    Segment().erase("extendsIslandOffset");
    WriteContent();
    LevelCatalog catalog = Load();
    ASSERT_EQ(catalog.Levels.size(), 1u);
    // Level numbers start at 1 while the Levels list starts at 0, so level 1 is Levels[0].
    EXPECT_EQ(catalog.GetInfoByLevel(1).GoalIco.Texture()->Width(), 2);
    tb::GameObject& root = GetWorld().GetScene().Instantiate(catalog.Levels[0].Paintables);
    // The root takes its name from the model file, quad.gltf, and not from the node, which is
    // spelled Quad.
    EXPECT_EQ(root.Name(), "quad");
    PaintableManager& manager = *root.GetComponent<PaintableManager>();
    EXPECT_EQ(manager.PaintedPercent(), 80);
    Paintable& quad = manager.CurrentPaintable();
    EXPECT_EQ(quad.color, glm::vec4(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(quad.maxPercent, 90);
    EXPECT_EQ(quad.area, 2);
    EXPECT_EQ(quad.extendsIslandOffset, 1);  // the default when left out
    // The node was written at x = 2 and arrives at x = -2: the model's x axis is mirrored on the
    // way into the scene.
    EXPECT_NEAR(quad.GetTransform().Position().x, -2, 1e-6f);
    // The spawn point comes out exactly as the catalogue gives it, (1, 0.5, 1): neither mirrored
    // like the node's position nor carried along by the node's shift and turn.
    glm::vec3 spawn = quad.SpawnPosition()->Position();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(spawn[i], glm::vec3(1, 0.5f, 1)[i], 1e-5f);
}

// The catalogue is read alone: a level's model is read when the level is copied into the scene, its icon
// when it is asked for, and the icon read is shared while something holds it, read again after.
TEST_F(LevelCatalogReaderTest, ALevelsFilesAreReadOnlyWhenTheLevelStartsOrItsIconIsShown) {
    WriteContent();
    LevelCatalog catalog = Load();
    // Breaking the files only after a successful load means that the errors below can come only
    // from a later read.
    std::ofstream(Levels() / "quad.gltf") << "{ broken";
    std::ofstream(Levels() / "icon.png") << "broken";
    EXPECT_THROW(GetWorld().GetScene().Instantiate(catalog.Levels[0].Paintables), tb::ContentError);
    EXPECT_THROW(catalog.GetInfoByLevel(1), tb::ContentError);

    // The same catalogue object is used again after its failures: a failed read is not remembered,
    // and repaired files load.
    WriteContent();
    tb::GameObject& root = GetWorld().GetScene().Instantiate(catalog.Levels[0].Paintables);
    EXPECT_EQ(root.GetComponent<PaintableManager>()->PaintablesCount(), 1);
    // Holds the icon, which keeps the shared texture alive while its file is broken on the next
    // line.
    tb::ui::Sprite shown = catalog.GetInfoByLevel(1).GoalIco;
    std::ofstream(Levels() / "icon.png") << "broken";
    // Level 13 of a catalogue with one level still resolves to that level. Equal texture pointers
    // prove sharing, since a fresh read of the broken file would throw.
    EXPECT_EQ(catalog.GetInfoByLevel(13).GoalIco.Texture(), shown.Texture()) << "read again while shown";
    // Lets go of the last holder, so the next request has to go back to the broken file.
    shown = {};
    EXPECT_THROW(catalog.GetInfoByLevel(1), tb::ContentError) << "kept after nothing showed it";
}

// Past the first level, a level's files are not even opened at load: one that is missing shows when the
// level starts; one named outside the content folder is refused at once all the same.
TEST_F(LevelCatalogReaderTest, ALaterLevelsMissingFileShowsWhenItStartsOneOutsideAtLoad) {
    // A copy of the valid first level, so the model's name is the only thing wrong with the
    // second.
    nlohmann::json second = _catalog["Levels"][0];
    second["Model"] = "gone.gltf";
    _catalog["Levels"].push_back(second);
    WriteContent();
    LevelCatalog catalog = Load();
    try {
        GetWorld().GetScene().Instantiate(catalog.Levels[1].Paintables);
        ADD_FAILURE() << "the missing model was read";
    } catch (const tb::ContentError& e) {
        // The error names the model itself. The same fault in the first level is found at load and
        // reported against catalog.json, as the ModelMissing case below shows.
        EXPECT_EQ(e.File(), Levels() / "gone.gltf");
    }
    _catalog["Levels"][1]["Model"] = "../../quad.gltf";
    WriteContent();
    // One bad path in the second level refuses the whole catalogue, although the first level is
    // still valid.
    EXPECT_THROW(Load(), tb::ContentError);
}

// One fault and the error it must cause. Break changes the data in memory before it is written;
// Rewrite is for faults that JSON edits cannot express, such as a deleted file or bytes that do
// not parse.
struct BrokenCase {
    const char* Name;
    std::function<void(nlohmann::json& catalog, nlohmann::json& segment, GltfFixture& model)> Break;
    const char* File;  // in levels/
    // A part of the message is enough; it is searched for anywhere in the text.
    const char* Problem;
    std::function<void(const std::filesystem::path& levels)> Rewrite = {};  // after the content is written
};

// Inherits the valid content and the file helpers, and adds the case as the test's parameter.
class BrokenLevelsTest : public LevelCatalogReaderTest, public ::testing::WithParamInterface<BrokenCase> {};

// Loading the catalogue, starting its level and showing its icon: a fault in the catalogue stops the
// first step, one inside the level's own files the step that reads them.
TEST_P(BrokenLevelsTest, StopLoadingWithOneMessageNamingTheFileAndTheProblem) {
    // The segment passed here lives inside the catalogue passed beside it, so a case that replaces
    // the list around it must not touch the segment afterwards.
    GetParam().Break(_catalog, Segment(), _model);
    WriteContent();
    if (GetParam().Rewrite) GetParam().Rewrite(Levels());
    // Counted after the case's own rewriting, which may remove a file, so that only what loading
    // does can change the number.
    auto before = std::distance(std::filesystem::recursive_directory_iterator(_folder.Path()), {});
    // The icon comes last, so an icon case also shows that the catalogue and the model got through
    // the first two steps.
    try {
        LevelCatalog catalog = Load();
        GetWorld().GetScene().Instantiate(catalog.Levels[0].Paintables);
        catalog.GetInfoByLevel(1);
        FAIL() << "loaded";
    } catch (const tb::ContentError& e) {
        std::string message = e.what();
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the file's full path and a colon.
        EXPECT_EQ(message.rfind((Levels() / GetParam().File).string() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().Problem), std::string::npos) << message;
    }
    // Failed loading must neither leave files behind nor remove any.
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(_folder.Path()), {}), before);
}

using nlohmann::json;
// For cases whose fault is made by Rewrite alone.
void Keep(json&, json&, GltfFixture&) {}
// Binary mode keeps line-end bytes as given, which matters for the PNG header below on platforms
// that translate them in text mode.
void Write(const std::filesystem::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The last argument names each test after its case, so a new case needs a unique name of letters
// and digits. A case that leaves out Rewrite gets an empty function, which the test skips.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevelsTest,
    ::testing::Values(
        BrokenCase{"CatalogueMissing", Keep, "catalog.json", "is missing or not a file",
                   [](auto& levels) { std::filesystem::remove(levels / "catalog.json"); }},
        BrokenCase{"CatalogueUnparsable", Keep, "catalog.json", "is not valid JSON",
                   [](auto& levels) { Write(levels / "catalog.json", "{\"Levels\": ["); }},
        BrokenCase{"NoLevelsList",
                   [](json& c, json&, auto&) {
                       // Only the first letter's case differs from the expected key, which shows
                       // that keys are matched exactly.
                       c = {{"levels", json::array()}};
                   },
                   "catalog.json", "has no 'Levels' list"},
        BrokenCase{"NoLevels", [](json& c, json&, auto&) { c["Levels"] = json::array(); }, "catalog.json",
                   "lists no levels"},
        BrokenCase{"LevelWithoutIcon", [](json& c, json&, auto&) { c["Levels"][0].erase("GoalIco"); },
                   "catalog.json", "level 1 has no 'GoalIco'"},
        BrokenCase{"ModelMissing", [](json& c, json&, auto&) { c["Levels"][0]["Model"] = "gone.gltf"; },
                   "catalog.json", "level 1 names 'gone.gltf', which is missing or not a file"},
        BrokenCase{"ModelOutsideTheContentFolder",
                   [](json& c, json&, auto&) { c["Levels"][0]["Model"] = "../../quad.gltf"; }, "catalog.json",
                   "level 1 names '../../quad.gltf', which lies outside the content folder"},
        BrokenCase{"NoSegments", [](json& c, json&, auto&) { c["Levels"][0]["_paintables"] = json::array(); },
                   "catalog.json", "level 1 has no segments"},
        BrokenCase{"SegmentNotAnObject", [](json& c, json&, auto&) { c["Levels"][0]["_paintables"] = {3}; },
                   "catalog.json", "level 1, segment 1 is not an object"},
        BrokenCase{"SegmentWithoutMaxPercent", [](json&, json& s, auto&) { s.erase("maxPercent"); },
                   "catalog.json", "level 1, segment 1 has no 'maxPercent'"},
        BrokenCase{"AreaNotANumber", [](json&, json& s, auto&) { s["area"] = "large"; }, "catalog.json",
                   "level 1, segment 1 has no number in 'area'"},
        BrokenCase{"ColourOfThreeNumbers",
                   [](json&, json& s, auto&) {
                       // The alpha is left out; a colour needs all four numbers.
                       s["color"] = {1, 0, 0};
                   },
                   "catalog.json", "has a 'color' in an unknown format"},
        BrokenCase{"ColourOutOfRange",
                   [](json&, json& s, auto&) {
                       // Components run from 0 to 1, so an alpha on the 0 to 255 scale is refused
                       // and not scaled down.
                       s["color"] = {1, 0, 0, 255};
                   },
                   "catalog.json", "has a 'color' in an unknown format"},
        BrokenCase{"ColourAsText", [](json&, json& s, auto&) { s["color"] = "#ff0000"; }, "catalog.json",
                   "has a 'color' in an unknown format"},
        BrokenCase{"SpawnOfTwoNumbers",
                   [](json&, json& s, auto&) {
                       // An array of numbers, but one short of a position.
                       s["SpawnPosition"] = {1, 2};
                   },
                   "catalog.json", "has no [x, y, z] of finite numbers in 'SpawnPosition'"},
        // Every number within its range, checked as the double it is written as: 1e39 would become an
        // infinite float, and a fill that can never reach its target would never end the level.
        BrokenCase{"MaxPercentZero", [](json&, json& s, auto&) { s["maxPercent"] = 0; }, "catalog.json",
                   "level 1, segment 1 has 'maxPercent' 0, which is not in (0, 100]"},
        BrokenCase{"MaxPercentNegative", [](json&, json& s, auto&) { s["maxPercent"] = -5; }, "catalog.json",
                   "level 1, segment 1 has 'maxPercent' -5, which is not in (0, 100]"},
        BrokenCase{"MaxPercentPastAnyFloat", [](json&, json& s, auto&) { s["maxPercent"] = 1e39; }, "catalog.json",
                   "level 1, segment 1 has 'maxPercent' 1e+39, which is not in (0, 100]"},
        BrokenCase{"MaxPercentPastTheWhole", [](json&, json& s, auto&) { s["maxPercent"] = 100.5; }, "catalog.json",
                   "has 'maxPercent' 100.5, which is not in (0, 100]"},
        BrokenCase{"PaintedPercentZero", [](json& c, json&, auto&) { c["Levels"][0]["_paintedPercent"] = 0; },
                   "catalog.json", "level 1 has '_paintedPercent' 0, which is not in (0, 100]"},
        BrokenCase{"AreaZero", [](json&, json& s, auto&) { s["area"] = 0; }, "catalog.json",
                   "level 1, segment 1 has 'area' 0, which is not above 0"},
        BrokenCase{"IslandOffsetPastTheExtension", [](json&, json& s, auto&) { s["extendsIslandOffset"] = 17; },
                   "catalog.json", "has 'extendsIslandOffset' 17, which is not in [0, 16]"},
        BrokenCase{"SpawnPastAnyFloat",
                   [](json&, json& s, auto&) {
                       // Finite as a double but beyond the largest float, about 3.4e38, so a
                       // finiteness check on the double alone would let it through.
                       s["SpawnPosition"] = {1e39, 0, 0};
                   },
                   "catalog.json", "has no [x, y, z] of finite numbers in 'SpawnPosition'"},
        BrokenCase{"NodeMissing", [](json&, json& s, auto&) { s["Node"] = "Sky"; }, "quad.gltf",
                   "has no node named 'Sky' (segment 1 of its level)"},
        BrokenCase{"NodeWithoutMesh",
                   [](json&, json& s, GltfFixture& m) {
                       // The node exists, so the search by name succeeds and the missing mesh is
                       // what stops the load.
                       m.Model["nodes"].push_back({{"name", "Empty"}});
                       s["Node"] = "Empty";
                   },
                   "quad.gltf", "has no mesh on the node 'Empty'"},
        BrokenCase{
            "MeshWithoutTextureCoordinates",
            [](json&, json&,
               GltfFixture& m) { m.Model["meshes"][0]["primitives"][0]["attributes"].erase("TEXCOORD_0"); },
            "quad.gltf", "has no texture coordinates on the mesh of 'Quad'"},
        BrokenCase{"ModelPointingPastItsData",
                   [](json&, json&, GltfFixture& m) { m.Model["accessors"][1]["count"] = 9; }, "quad.gltf",
                   "reaches past the end of its buffer view"},
        BrokenCase{"IconNotAnImage", Keep, "icon.png", "is not a PNG image",
                   [](auto& levels) { Write(levels / "icon.png", "not a picture"); }},
        // Refused on its header, before anything is decoded: the file is small, the picture would not be.
        BrokenCase{"IconOfGigapixels", Keep, "icon.png",
                   "is 16000 x 16000 pixels, larger than 2048 x 2048, the limit for an image",
                   [](auto& levels) {
                       // The explicit length of 33 is needed because the text contains zero bytes,
                       // and a plain C string would end at the first one. Width and height are
                       // each 0x3e80, which is 16000, the size quoted in the expected message.
                       Write(levels / "icon.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x3e\x80\0\0\x3e\x80"
                                                              "\x08\x06\0\0\0\0\0\0\0",
                                                              33));
                   }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace Pomrel::Catalogs
