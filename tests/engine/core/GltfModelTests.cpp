/*
 * Tests the loading of glTF models from disk and the folder check that limits where their files
 * may come from. Tests take the valid quad fixture, change its JSON or buffer bytes, write it into
 * a temporary content folder and load it back. Good models are checked for the engine's mirrored
 * coordinates, winding, submeshes and node transforms. Broken ones come from a table of cases, and
 * each must end in a one-line ContentError that names the file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/GltfModel.h"
#include "tests/engine/core/GltfFixture.h"
#include "tests/engine/services/TempFolder.h"

namespace tb {
namespace {

using test::GltfFixture;

class GltfModelTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _folder / "content" / "model.gltf"; }

    // Writes the fixture first, so a test makes its changes to the JSON or the bytes before
    // calling this. The content root is the folder that holds the model.
    GltfModel Load(const GltfFixture& fixture) {
        fixture.Write(File());
        return GltfModel::Load(File(), ContentRoot(_folder / "content"));
    }

    // The parent of the content folder, which leaves room for files that are on disk but outside
    // the content.
    test::TempFolder _folder;
};

// Takes the cross product of two edges, so the sign follows the order of the indices. Corners (0,
// 0, 0), (-1, 0, 0), (0, 0, 1) give (0, 1, 0); swapping the last two gives (0, -1, 0).
glm::vec3 FaceNormal(const Mesh& mesh, size_t triangle) {
    glm::vec3 a = mesh.Positions[mesh.Indices[3 * triangle]],
              b = mesh.Positions[mesh.Indices[3 * triangle + 1]],
              c = mesh.Positions[mesh.Indices[3 * triangle + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

TEST_F(GltfModelTest, ReadsAMeshInTheEnginesCoordinates) {
    GltfModel model = Load(GltfFixture::Quad());
    const GltfModel::Node* node = model.FindNode("Quad");
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->Mesh, nullptr);
    const Mesh& mesh = *node->Mesh;
    EXPECT_EQ(mesh.Name, "QuadMesh");
    // X mirrored, v flipped.
    EXPECT_EQ(mesh.Positions, (std::vector<glm::vec3>{{0, 0, 0}, {-1, 0, 0}, {-1, 0, 1}, {0, 0, 1}}));
    // Each v becomes 1 - v, so the first corner's (0, 0) reads (0, 1).
    EXPECT_EQ(mesh.UVs, (std::vector<glm::vec2>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(mesh.Normals, std::vector<glm::vec3>(4, glm::vec3(0, 1, 0)));
    // The front still faces up by the engine's winding.
    ASSERT_EQ(mesh.TriangleCount(), 2u);
    // Mirroring X alone turns a triangle over. The loader therefore also has to reverse the index
    // order, or these normals would come out as (0, -1, 0).
    for (size_t t = 0; t < 2; ++t) EXPECT_EQ(FaceNormal(mesh, t), glm::vec3(0, 1, 0));
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    EXPECT_EQ(model.FindNode("Missing"), nullptr);
}

TEST_F(GltfModelTest, MissingNormalsAreComputedFacingTheFrontAndMissingUVsStayEmpty) {
    GltfFixture fixture = GltfFixture::Quad();
    // A reference into the fixture's JSON, so the erasures below end up in the written file.
    auto& attributes = fixture.Model["meshes"][0]["primitives"][0]["attributes"];
    attributes.erase("NORMAL");
    attributes.erase("TEXCOORD_0");
    GltfModel model = Load(fixture);
    const Mesh& mesh = *model.FindNode("Quad")->Mesh;
    // Both triangles lie in one plane, so the computed normal is the same at all four corners.
    EXPECT_EQ(mesh.Normals, std::vector<glm::vec3>(4, glm::vec3(0, 1, 0)));
    EXPECT_TRUE(mesh.UVs.empty());
}

TEST_F(GltfModelTest, EachPrimitiveIsASubmeshAndUnindexedOnesDrawTheirVerticesInOrder) {
    GltfFixture fixture = GltfFixture::Quad();
    // A second primitive without indices: the first three corners of the square.
    auto& accessors = fixture.Model["accessors"];
    // The model has accessors 0 to 3, so the copies become 4, 5 and 6. They read the same buffer
    // views as the originals but stop after three vertices.
    for (int i = 0; i < 3; ++i) {
        accessors.push_back(accessors[i]);
        accessors.back()["count"] = 3;
    }
    fixture.Model["meshes"][0]["primitives"].push_back(
        {{"attributes", {{"POSITION", 4}, {"NORMAL", 5}, {"TEXCOORD_0", 6}}}});
    GltfModel model = Load(fixture);
    const Mesh& mesh = *model.FindNode("Quad")->Mesh;
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    // The square's two triangles take indices 0 to 5, so the second submesh starts at 6. Its
    // vertices are appended to the four of the first, which makes 7.
    EXPECT_EQ(mesh.GetSubMesh(1).IndexStart, 6u);
    EXPECT_EQ(mesh.GetSubMesh(1).IndexCount, 3u);
    EXPECT_EQ(mesh.Positions.size(), 7u);
    // Vertices 4, 5, 6 of the mesh, winding reversed.
    EXPECT_EQ(std::vector<uint32_t>(mesh.Indices.begin() + 6, mesh.Indices.end()),
              (std::vector<uint32_t>{4, 6, 5}));
}

TEST_F(GltfModelTest, NodeTransformsAreMirroredAndComposeThroughParents) {
    GltfFixture fixture = GltfFixture::Quad();
    // The quaternion is written below by component as x, y, z, w, which is the order glTF stores.
    glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The parent is given as separate translation, rotation and scale, the child as a matrix, so
    // both forms are read. The matrix is listed column by column: its last four numbers move the
    // child by 0.5 along X.
    fixture.Model["nodes"] = {
        {{"name", "Parent"},
         {"translation", {1, 2, 3}},
         {"rotation", {turn.x, turn.y, turn.z, turn.w}},
         {"scale", {2, 2, 2}},
         {"children", {1}}},
        {{"name", "Child"}, {"mesh", 0}, {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5, 0, 0, 1}}},
    };
    GltfModel model = Load(fixture);
    const GltfModel::Node& child = *model.FindNode("Child");
    EXPECT_EQ(child.Parent, 0);
    EXPECT_EQ(model.FindNode("Parent")->Mesh, nullptr);
    // The same point, placed in glTF's space and then mirrored, or mirrored and placed in ours.
    glm::mat4 gltfWorld = glm::translate(glm::mat4(1), glm::vec3(1, 2, 3)) * glm::mat4_cast(turn) *
                          glm::scale(glm::mat4(1), glm::vec3(2)) *
                          glm::translate(glm::mat4(1), glm::vec3(0.5f, 0, 0));
    // In glTF's space the child moves this to (0.75, 1, -2), the parent's scale makes it (1.5, 2,
    // -4), the quarter turn (-4, 2, -1.5) and the translation (-3, 4, 1.5). Mirrored, the expected
    // point is (3, 4, 1.5).
    glm::vec3 point(0.25f, 1, -2);
    glm::vec3 expected = glm::vec3(gltfWorld * glm::vec4(point, 1)) * glm::vec3(-1, 1, 1);
    glm::vec3 actual = glm::vec3(model.WorldMatrix(child) * glm::vec4(point * glm::vec3(-1, 1, 1), 1));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
}

// Packs three bytes at a time into 24 bits and writes them as four digits of six bits. A single
// byte 0x4D becomes "TQ==".
std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t chunk = 0;
        // Bytes missing from the last group count as zero, which keeps the real ones in the high
        // bits.
        for (size_t k = 0; k < 3; ++k) chunk = chunk << 8 | (k < n ? bytes[i + k] : 0);
        // n bytes fill n + 1 digits and the rest is padding. The quad's 140 bytes leave a last
        // group of two, so the text ends in one '='.
        for (size_t k = 0; k < 4; ++k) text += k <= n ? digits[chunk >> (18 - 6 * k) & 63] : '=';
    }
    return text;
}

TEST_F(GltfModelTest, ReadsABufferEmbeddedAsADataUri) {
    GltfFixture fixture = GltfFixture::Quad();
    fixture.Model["buffers"][0]["uri"] = "data:application/octet-stream;base64," + Base64(fixture.Bin);
    // The model is written by hand here because the fixture's Write would use the whole data URI
    // as the name of a buffer file.
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File()) << fixture.Model.dump();
    GltfModel model = GltfModel::Load(File(), ContentRoot(_folder / "content"));
    EXPECT_EQ(model.FindNode("Quad")->Mesh->Positions.size(), 4u);
}

// One way to spoil the valid quad, together with the text the resulting error has to contain.
struct BrokenCase {
    // Becomes part of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    const char* Name;
    // Runs before the model is written and gets the temporary folder above the content folder, so
    // it can also place files outside the content.
    std::function<void(GltfFixture&, const std::filesystem::path& folder)> Break;
    const char* Problem;
    // Left empty by most cases. It is for damage that the fixture's JSON cannot express, such as
    // cut-off text or a deleted file.
    std::function<void(const std::filesystem::path& file)> Rewrite = {};  // after the model is written
};

class BrokenGltfTest : public GltfModelTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenGltfTest, StopsWithOneMessageNamingTheFile) {
    GltfFixture fixture = GltfFixture::Quad();
    GetParam().Break(fixture, _folder.Path());
    // Write creates the model's folder but none that the buffer's uri adds. For "gone/quad.bin"
    // the stream fails to open without an error, and the model is left without its buffer as that
    // case needs.
    fixture.Write(File());
    if (GetParam().Rewrite) GetParam().Rewrite(File());
    // Counted after all the damage is done, so a different count at the end means that the load
    // itself added or removed files.
    auto before = std::distance(std::filesystem::recursive_directory_iterator(_folder.Path()), {});
    try {
        GltfModel::Load(File(), ContentRoot(_folder / "content"));
        // FAIL returns from the test at once, so the file count below is checked only after a
        // ContentError.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        std::string message = e.what();
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the file's path.
        EXPECT_EQ(message.rfind(File().string() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().Problem), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(_folder.Path()), {}), before);
}

// Overwrites the second of the 16-bit indices, two bytes into the index block. The quad's vertices
// are 0 to 3, so 4 is the first value out of range.
void SetIndex(GltfFixture& f, uint16_t value) { std::memcpy(&f.Bin[GltfFixture::kIndices + 2], &value, 2); }

// The sizes are just past what fits. Five positions of 12 bytes need 60 of the view's 48; six
// indices of 2 bytes starting at offset 2 end at 14 of 12; an index view of 16 bytes from 128 ends
// at 144 of 140. A buffer file cut to 100 bytes is shorter than the 140 the model declares.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenGltfTest,
    ::testing::Values(
        BrokenCase{"Unparsable", [](GltfFixture&, auto&) {}, "is not a valid glTF file",
                   [](const std::filesystem::path& file) { std::ofstream(file) << "{ \"asset\": "; }},
        BrokenCase{"Missing", [](GltfFixture&, auto&) {}, "is missing or not a file",
                   [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
        BrokenCase{"IndexPastTheVertices", [](GltfFixture& f, auto&) { SetIndex(f, 4); },
                   "has the index 4, past its 4 vertices"},
        BrokenCase{"AccessorPastItsView", [](GltfFixture& f, auto&) { f.Model["accessors"][0]["count"] = 5; },
                   "accessor 0 (POSITION of primitive 0 of mesh 'QuadMesh') reaches past the end of its "
                   "buffer view"},
        BrokenCase{"AccessorOffsetPastItsView",
                   [](GltfFixture& f, auto&) { f.Model["accessors"][3]["byteOffset"] = 2; },
                   "accessor 3 (indices of primitive 0 of mesh 'QuadMesh') reaches past the end"},
        BrokenCase{"ViewPastItsBuffer",
                   [](GltfFixture& f, auto&) { f.Model["bufferViews"][3]["byteLength"] = 16; },
                   "buffer view 3 reaches past the end of buffer 0"},
        BrokenCase{"MissingView", [](GltfFixture& f, auto&) { f.Model["accessors"][2]["bufferView"] = 9; },
                   "refers to buffer view 9, which does not exist"},
        BrokenCase{
            "MissingAccessor",
            [](GltfFixture& f, auto&) { f.Model["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 7; },
            "accessor 7 (NORMAL of primitive 0 of mesh 'QuadMesh') does not exist"},
        BrokenCase{"ShortBufferFile", [](GltfFixture& f, auto&) { f.Bin.resize(100); },
                   "is not a valid glTF file"},
        BrokenCase{"MissingBufferFile",
                   [](GltfFixture& f, auto&) { f.Model["buffers"][0]["uri"] = "gone/quad.bin"; },
                   "which is missing or not a file"},
        BrokenCase{"BufferOutsideTheContentFolder",
                   [](GltfFixture& f, auto&) { f.Model["buffers"][0]["uri"] = "../outside.bin"; },
                   "outside.bin, which lies outside the content folder"},
        BrokenCase{"BufferLinkedFromOutside",
                   [](GltfFixture& f, const std::filesystem::path& folder) {
                       // Has the full buffer length, so its size gives no reason to refuse it.
                       // What is wrong is its place, which shows only once the link is resolved.
                       std::ofstream(folder / "secret.bin") << std::string(GltfFixture::kSize, 'x');
                       // The link needs its folder now, before Write would create it.
                       std::filesystem::create_directories(folder / "content");
                       std::filesystem::create_symlink(folder / "secret.bin",
                                                       folder / "content" / "link.bin");
                       f.Model["buffers"][0]["uri"] = "link.bin";
                   },
                   "link.bin, which lies outside the content folder"},
        BrokenCase{"BufferAtAnExternalUri",
                   [](GltfFixture& f, auto&) { f.Model["buffers"][0]["uri"] = "https://example.com/quad.bin"; },
                   "content/https://example.com/quad.bin, which is missing or not a file"},
        BrokenCase{"BufferAtAFileUri",
                   [](GltfFixture& f, auto&) { f.Model["buffers"][0]["uri"] = "file:///etc/passwd"; },
                   "content/file:///etc/passwd, which is missing or not a file"},
        // Refused before anything is allocated for it.
        BrokenCase{"HugeVertexCount",
                   [](GltfFixture& f, auto&) { f.Model["accessors"][0]["count"] = 2147483647; },
                   "accessor 0 (POSITION of primitive 0 of mesh 'QuadMesh') reaches past the end of its buffer view"},
        BrokenCase{"NotTriangles",
                   [](GltfFixture& f, auto&) { f.Model["meshes"][0]["primitives"][0]["mode"] = 1; },
                   "primitive 0 of mesh 'QuadMesh' draws mode 1, not triangles"},
        BrokenCase{"WrongElementType",
                   [](GltfFixture& f, auto&) { f.Model["accessors"][0]["type"] = "VEC2"; },
                   "holds VEC2 values, not VEC3"},
        BrokenCase{"FewerUVsThanPositions",
                   [](GltfFixture& f, auto&) { f.Model["accessors"][2]["count"] = 3; },
                   "has 3 values for 4 positions"},
        BrokenCase{"NodeItsOwnAncestor",
                   [](GltfFixture& f, auto&) {
                       // B is node 1 and C is node 2, each the other's child. Neither is a root,
                       // so a walk down from the parentless node 0 would not meet the loop.
                       f.Model["nodes"].push_back({{"name", "B"}, {"children", {2}}});
                       f.Model["nodes"].push_back({{"name", "C"}, {"children", {1}}});
                   },
                   "is its own ancestor"},
        BrokenCase{"NodeWithAMissingMesh", [](GltfFixture& f, auto&) { f.Model["nodes"][0]["mesh"] = 3; },
                   "node 0 'Quad' refers to mesh 3, which does not exist"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ContentRootTest, HoldsOnlyWhatLiesInsideItsFolderOnceLinksAreResolved) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "content/levels");
    // Shares its first letters with the content folder, so comparing paths as plain text would
    // wrongly take it for a part of it.
    std::filesystem::create_directories(folder / "content-other");
    std::filesystem::create_directory_symlink(folder / "content-other", folder / "content/levels/away");
    ContentRoot root(folder / "content");
    // No such file was created: the answer depends on where the path leads, not on whether
    // something is there.
    EXPECT_TRUE(root.Contains(folder / "content/levels/a.gltf"));
    EXPECT_TRUE(root.Contains(folder / "content/levels/../b.png"));
    EXPECT_FALSE(root.Contains(folder / "content/../content-other/a.gltf"));
    EXPECT_FALSE(root.Contains(folder / "content-other/a.gltf"));
    EXPECT_FALSE(root.Contains(folder / "content/levels/away/a.gltf"));
    // The folder itself does not count as lying inside it.
    EXPECT_FALSE(root.Contains(folder / "content"));
    EXPECT_THROW(ContentRoot(folder / "missing"), ContentError);
}

}  // namespace
}  // namespace tb
