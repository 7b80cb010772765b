/*
 * Builds the tray under the pictures from a rounded box, through a distance grid, into a relief
 * mesh.
 */
#include "Tray.h"

#include "Board.h"
#include "DistanceGrid.h"
#include "Palette.h"
#include "ReliefMesh.h"
#include "Shapes.h"

namespace levelgen {
namespace {

constexpr double kRim = 0.35;
constexpr double kDepth = 0.3;
constexpr double kTop = -0.02;

}  // namespace

PictureRenderer::Part Tray::Part() {
    const glm::dvec2 half = glm::dvec2(Board::HalfWidth, Board::HalfDepth) + kRim;
    gensprites::Shape shape = gensprites::RoundedBox({-half.x, -half.y}, {half.x, half.y}, kRim);
    DistanceGrid region([&](glm::dvec2 p) { return shape({p.x, p.y}); }, half + 0.1);
    // Being static, the mesh is built on the first call and shared by later ones.
    static const auto mesh = std::make_shared<tb::Mesh>(ReliefMesh("Tray", region, kDepth, 0.08).Mesh());
    // The offset is -0.02 - 0.3 = -0.32.
    return {mesh, glm::vec3(0, kTop - kDepth, 0), glm::vec4(palette::Board)};
}

}  // namespace levelgen
