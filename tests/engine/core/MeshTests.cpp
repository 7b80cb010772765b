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

#include "engine/core/MeshShapes.h"

namespace tb {
namespace {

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

}  // namespace
}  // namespace tb
