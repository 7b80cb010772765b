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
