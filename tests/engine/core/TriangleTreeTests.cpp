/*
 * Compares the triangle tree with a brute-force search. The tree is built over a slightly deformed
 * sphere, then random boxes are put both to the tree and to a plain loop over its triangles, and
 * the two lists must match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/MeshShapes.h"
#include "engine/core/Random.h"
#include "engine/core/TriangleTree.h"

namespace tb::test {
namespace {

Bounds BoundsOf(const Mesh& mesh, const uint32_t* corner) {
    glm::vec3 a = mesh.Positions[corner[0]], b = mesh.Positions[corner[1]], c = mesh.Positions[corner[2]];
    return {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
}

// Boxes that merely touch count as overlapping, since both comparisons admit equality.
bool Overlap(const Bounds& a, const Bounds& b) {
    return glm::all(glm::lessThanEqual(a.Min, b.Max)) && glm::all(glm::lessThanEqual(b.Min, a.Max));
}

TEST(TriangleTreeTest, KeepsEveryTriangleOnceAndFindsExactlyThoseABoxOverlaps) {
    auto mesh = MeshShapes::Sphere(2, 24, 12);
    Random random(5);
    // One random value goes to all three axes, so each corner slides along the diagonal.
    for (auto& p : mesh->Positions) p += glm::vec3(random.Range(-0.05f, 0.05f));
    TriangleTree tree(*mesh);

    using Corners = std::array<uint32_t, 3>;
    // Counting corner triples shows that the tree only reorders triangles: one lost, doubled or
    // with its corners swapped would change a count.
    std::map<Corners, int> source, kept;
    for (size_t i = 0; i < mesh->Indices.size(); i += 3)
        ++source[{mesh->Indices[i], mesh->Indices[i + 1], mesh->Indices[i + 2]}];
    const std::vector<uint32_t>& order = tree.Indices();
    for (size_t i = 0; i < order.size(); i += 3) ++kept[{order[i], order[i + 1], order[i + 2]}];
    EXPECT_EQ(kept, source);

    std::vector<uint32_t> found;
    for (int query = 0; query < 200; ++query) {
        glm::vec3 centre(random.Range(-2.5f, 2.5f), random.Range(-2.5f, 2.5f), random.Range(-2.5f, 2.5f));
        Bounds box{centre - random.Range(0.0f, 1.0f), centre + random.Range(0.0f, 1.0f)};
        std::vector<uint32_t> expected;
        // Triangle numbers refer to the tree's own order, so the corners are read from there and
        // not from the mesh's indices.
        for (uint32_t t = 0; t < tree.TriangleCount(); ++t) {
            if (Overlap(BoundsOf(*mesh, &order[3 * t]), box)) expected.push_back(t);
        }
        found.clear();
        tree.Query(box, found);
        ASSERT_EQ(found, expected) << "query " << query;  // in ascending order, too
    }
}

TEST(TriangleTreeTest, AnEmptySubmeshFindsNothing) {
    Mesh mesh;
    TriangleTree tree(mesh);
    // The 7 must survive: a query leaves earlier entries alone, which is why the loop above clears
    // its list itself.
    std::vector<uint32_t> found{7};
    tree.Query({glm::vec3(-1), glm::vec3(1)}, found);
    EXPECT_EQ(found, std::vector<uint32_t>{7});
}

}  // namespace
}  // namespace tb::test
