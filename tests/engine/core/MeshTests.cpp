#include <gtest/gtest.h>

#include "engine/core/Mesh.h"

namespace tb {
namespace {

TEST(Mesh, OneSubmeshSpansAllIndicesWhenNoneAreListed) {
    Mesh mesh;
    mesh.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh.Indices = {0, 2, 1};
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    EXPECT_EQ(mesh.GetSubMesh(0).IndexCount, 3u);
    EXPECT_THROW(mesh.GetSubMesh(1), std::out_of_range);
    mesh.RecalculateNormals();
    EXPECT_FLOAT_EQ(mesh.Normals[0].y, 1.0f);  // winding 0-2-1 faces up
    EXPECT_EQ(mesh.ComputeBounds().Max, glm::vec3(1, 0, 1));
}

}  // namespace
}  // namespace tb

#include <cmath>

#include "engine/core/MeshShapes.h"

namespace tb {
namespace {

// Every triangle of a closed shape around the origin faces away from it and has an area.
void ExpectOutwardTriangles(const Mesh& mesh) {
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        glm::vec3 a = mesh.Positions[mesh.Indices[i]], b = mesh.Positions[mesh.Indices[i + 1]],
                  c = mesh.Positions[mesh.Indices[i + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(n), 1e-7f) << "triangle " << i / 3 << " is degenerate";
        ASSERT_GT(glm::dot(n, a + b + c), 0) << "triangle " << i / 3 << " faces inwards";
    }
}

TEST(MeshShapes, PlaneFacesUpAndSpansItsTextureRange) {
    auto plane = MeshShapes::Plane(4, 2, {0.25f, 0.25f}, {0.75f, 0.75f});
    EXPECT_EQ(plane->Positions.size(), 9u);
    EXPECT_EQ(plane->TriangleCount(), 8u);
    EXPECT_EQ(plane->ComputeBounds().Min, glm::vec3(-2, 0, -2));
    EXPECT_EQ(plane->UVs.front(), glm::vec2(0.25f));
    EXPECT_EQ(plane->UVs.back(), glm::vec2(0.75f));
    auto normals = plane->Normals;
    plane->RecalculateNormals();  // the winding agrees with the stored normals
    EXPECT_EQ(plane->Normals, normals);
}

// How many triangles of a flat mesh in the XZ plane contain (x, z), and the texture coordinate there.
int TrianglesOver(const Mesh& mesh, glm::vec2 p, glm::vec2& uv) {
    int count = 0;
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const uint32_t* t = &mesh.Indices[i];
        auto xz = [&](int k) { return glm::vec2(mesh.Positions[t[k]].x, mesh.Positions[t[k]].z); };
        glm::vec2 a = xz(0), b = xz(1), c = xz(2);
        auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
        float area = cross(b - a, c - a);
        float wa = cross(b - p, c - p) / area, wb = cross(c - p, a - p) / area, wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        ++count;
        uv = wa * mesh.UVs[t[0]] + wb * mesh.UVs[t[1]] + wc * mesh.UVs[t[2]];
    }
    return count;
}

TEST(MeshShapes, PlaneWithHoleCoversThePlaneOnceBesideTheHoleAndNeverInIt) {
    auto plane = MeshShapes::PlaneWithHole(10, {2, 3}, {0.25f, 0.25f}, {0.75f, 0.75f});
    auto normals = plane->Normals;
    plane->RecalculateNormals();  // every triangle faces up, as the plane's do
    EXPECT_EQ(plane->Normals, normals);
    const struct {
        glm::vec2 Point;
        int Covered;
    } cases[] = {{{0, 0}, 0}, {{1.9f, 2.9f}, 0}, {{-1.9f, -2.9f}, 0}, {{2.1f, 0}, 1}, {{0, -3.1f}, 1},
                 {{4.9f, 4.9f}, 1}, {{-4.9f, 0.3f}, 1}, {{2.5f, 3.5f}, 1}, {{5.1f, 0}, 0}};
    for (const auto& c : cases) {
        glm::vec2 uv(0);
        ASSERT_EQ(TrianglesOver(*plane, c.Point, uv), c.Covered) << c.Point.x << ", " << c.Point.y;
        if (c.Covered) {
            EXPECT_NEAR(glm::distance(uv, 0.25f + 0.5f * (c.Point / 10.0f + 0.5f)), 0, 1e-6f);
        }
    }
}

TEST(MeshShapes, SphereIsClosedFacesOutwardsAndHasRadialNormals) {
    auto sphere = MeshShapes::Sphere(0.5f, 12, 6);
    EXPECT_EQ(sphere->Positions.size(), size_t(13 * 7));
    // Each ring of quads is two triangles, except that each pole ring loses the one at the pole.
    EXPECT_EQ(sphere->TriangleCount(), size_t(12 * 6 * 2 - 2 * 12));
    ExpectOutwardTriangles(*sphere);
    for (size_t i = 0; i < sphere->Positions.size(); ++i) {
        ASSERT_NEAR(glm::length(sphere->Positions[i]), 0.5f, 1e-6f);
        ASSERT_NEAR(glm::distance(sphere->Normals[i], sphere->Positions[i] * 2.0f), 0, 1e-6f);
    }
    Bounds bounds = sphere->ComputeBounds();
    EXPECT_NEAR(bounds.Min.y, -0.5f, 1e-6f);
    EXPECT_NEAR(bounds.Max.x, 0.5f, 1e-6f);
    EXPECT_EQ(sphere->UVs.front(), glm::vec2(0, 0));
    EXPECT_EQ(sphere->UVs.back(), glm::vec2(1, 1));
}

TEST(MeshShapes, BoxHasSixOutwardFacesOfItsSize) {
    auto box = MeshShapes::Box({2, 1, 4});
    EXPECT_EQ(box->TriangleCount(), 12u);
    ExpectOutwardTriangles(*box);
    EXPECT_EQ(box->ComputeBounds().Min, glm::vec3(-1, -0.5f, -2));
    EXPECT_EQ(box->ComputeBounds().Max, glm::vec3(1, 0.5f, 2));
    auto normals = box->Normals;
    box->RecalculateNormals();  // faces share no corners: the winding gives the stored normals exactly
    for (size_t i = 0; i < normals.size(); ++i) EXPECT_NEAR(glm::distance(box->Normals[i], normals[i]), 0, 1e-6f);
}

}  // namespace
}  // namespace tb
