#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MeshShapes.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tb::physics::test {
namespace {

// The point of triangle abc closest to p (region tests over the triangle's vertices, edges and face).
glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// A picture surface as a height field of triangles: its height under a point and a point's distance
// to it, both worked out from the triangles themselves.
struct Surface {
    std::shared_ptr<Mesh> Picture;
    bool OnTray = false;  // a box board right under the picture

    glm::vec3 Vertex(size_t triangle, int corner) const {
        return Picture->Positions[Picture->Indices[triangle * 3 + corner]];
    }

    float HeightAt(float x, float z) const {
        for (size_t t = 0; t < Picture->TriangleCount(); ++t) {
            glm::vec3 a = Vertex(t, 0), b = Vertex(t, 1), c = Vertex(t, 2);
            glm::vec2 p(x, z), pa(a.x, a.z), pb(b.x, b.z), pc(c.x, c.z);
            auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
            float area = cross(pb - pa, pc - pa);
            float u = cross(pb - p, pc - p) / area, v = cross(pc - p, pa - p) / area, w = 1 - u - v;
            if (u >= -1e-5f && v >= -1e-5f && w >= -1e-5f) return u * a.y + v * b.y + w * c.y;
        }
        ADD_FAILURE() << "no triangle under " << x << ", " << z;
        return 0;
    }

    float DistanceTo(glm::vec3 p) const {
        float nearest = 1e9f;
        for (size_t t = 0; t < Picture->TriangleCount(); ++t) {
            nearest = glm::min(
                nearest, glm::distance(p, ClosestOnTriangle(p, Vertex(t, 0), Vertex(t, 1), Vertex(t, 2))));
        }
        return nearest;
    }
};

// A low wavy relief, like a carved picture on a board: 20 × 20 units, ±0.3 high.
Surface Relief() {
    auto mesh = MeshShapes::Plane(20, 16);
    for (auto& p : mesh->Positions) p.y = 0.3f * std::sin(p.x * 0.9f) * std::cos(p.z * 0.7f);
    return {mesh, false};
}

// A nearly flat picture lying a hair over a box tray, as the segments lie on their board.
Surface PictureOnTray() {
    auto mesh = MeshShapes::Plane(20, 16);
    for (auto& p : mesh->Positions) p.y = 0.02f + 0.03f * std::sin(p.x * 1.3f + p.z);
    return {mesh, true};
}

struct Drop {
    bool FellThrough = false;
    float DeepestSink = 0;  // how far the ball ever reached into the picture
};

// One ball dropped from `height` over the picture at (x, z), followed until a second after it would
// have landed.
Drop DropBall(const Surface& surface, float radius, float height, glm::vec2 at) {
    World world;
    world.GetTime().SetFixedDeltaTime(kStep);
    PhysicsWorld::Of(world);
    if (surface.OnTray) {
        GameObject& tray = world.GetScene().CreateObject("Tray");
        tray.GetTransform().SetPosition({0, -0.5f, 0});
        tray.AddComponent<BoxCollider>(glm::vec3(22, 1, 22));
    }
    world.GetScene().CreateObject("Picture").AddComponent<MeshCollider>(surface.Picture);
    GameObject& ball = world.GetScene().CreateObject("Ball");
    ball.GetTransform().SetPosition({at.x, surface.HeightAt(at.x, at.y) + radius + height, at.y});
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>(radius);

    Drop drop;
    int steps = static_cast<int>(std::sqrt(2 * height / 9.81f) / kStep) + 50;
    for (int i = 0; i < steps; ++i) {
        world.Frame(kStep);
        glm::vec3 p = ball.GetTransform().Position();
        if (p.y < surface.HeightAt(p.x, p.z)) {
            drop.FellThrough = true;
            break;
        }
        drop.DeepestSink = glm::max(drop.DeepestSink, radius - surface.DistanceTo(p));
    }
    return drop;
}

struct DropCase {
    const char* Name;
    Surface (*Make)();
    float Radius;
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.Name; }

class DropTest : public ::testing::TestWithParam<DropCase> {};

// Fast balls must not tunnel through a thin picture, nor sink visibly into it when they land.
TEST_P(DropTest, NoDropFallsThroughOrSinksIn) {
    const DropCase& c = GetParam();
    Surface surface = c.Make();
    std::ostringstream fell;
    float deepest = 0;
    std::vector<float> heights{4.4f};
    for (int metres = 1; metres <= 40; ++metres) heights.push_back(static_cast<float>(metres));
    for (float height : heights) {
        for (glm::vec2 at : {glm::vec2(0, 0), glm::vec2(1.3f, -2.1f), glm::vec2(-3.7f, 0.6f)}) {
            Drop drop = DropBall(surface, c.Radius, height, at);
            if (drop.FellThrough) fell << " h=" << height << " at (" << at.x << ", " << at.y << ")";
            deepest = glm::max(deepest, drop.DeepestSink);
        }
    }
    EXPECT_EQ(fell.str(), "") << "fell through";
    EXPECT_LE(deepest, 0.1f * c.Radius);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, DropTest,
                         ::testing::Values(DropCase{"ReliefSmallBall", &Relief, 0.25f},
                                           DropCase{"ReliefBall", &Relief, 0.5f},
                                           DropCase{"TraySmallBall", &PictureOnTray, 0.25f},
                                           DropCase{"TrayBall", &PictureOnTray, 0.5f}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace tb::physics::test
