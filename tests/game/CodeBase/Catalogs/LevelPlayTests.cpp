#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "Board.h"
#include "CodeBase/Catalogs/LevelCatalogReader.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "Scene/BallBuilder.h"
#include "Scene/BallTuning.h"
#include "Scene/BoardBuilder.h"
#include "Scene/BoardLayers.h"
#include "engine/core/ContentRoot.h"
#include "tests/game/CodeBase/Gameplay/Player/BallFixture.h"

namespace Pomrel::Catalogs {
namespace {

using Gameplay::Player::Player;
using levelgen::Board;
namespace ballTest = Gameplay::Player::test;

const std::filesystem::path kPlayContent = TINTBALL_CONTENT_DIR;

// The catalogue swept: the game's, or TINTBALL_SWEEP_CATALOG's (a catalogue inside the content folder,
// such as one the level generator has just written).
std::filesystem::path SweptCatalogue() {
    const char* chosen = std::getenv("TINTBALL_SWEEP_CATALOG");
    return kPlayContent / (chosen ? chosen : "levels/catalog.json");
}

// The generator's board and ball are the game's.
TEST(LevelBoardTest, TheGeneratorPaintsWithTheGamesBall) {
    // Route keeps its targets a Board::BallRadius away from the walls, while the ball that rolls
    // there has the game's radius, so the two must agree exactly.
    EXPECT_EQ(Board::BallRadius, Scene::BallBuilder::Radius);
    EXPECT_NEAR(Board::StrokeRadius, Scene::BallBuilder::PaintSize / 1.5, 1e-6);
}

// One level on the game's board with the game's ball (its body, its movement and painting settings):
// dropped over each segment's spawn point, it is steered in lanes across the segment, as the built-in
// player steers it, until the segment is painted. Levels are played one to a test, so that they run side
// by side.
class LevelPlayTest : public ballTest::BallFixture, public testing::WithParamInterface<size_t> {
protected:
    // Lanes lie 80 % of a stroke's width apart, the stroke being 2 * PaintSize / 1.5 wide, so
    // neighbouring strokes overlap by a fifth.
    static constexpr float kLane = 2 * Scene::BallBuilder::PaintSize / 1.5f * 0.8f;
    // Goes with the 0.02 s that Roll counts for each frame; a change to one needs the same change
    // to the other.
    static constexpr int kStepsPerSecond = 50;

    LevelPlayTest() {
        ballMaterial->SetFloat("_ValueSize", Scene::BallBuilder::PaintSize);
        Scene::BoardLayers::Name(GetWorld().GetLayers());
        Scene::BoardBuilder::Build(GetWorld().GetScene().CreateObject("Board"));
    }

    PaintableManager& Load(const std::filesystem::path& catalog, size_t level) {
        LevelCatalog levels = LevelCatalogReader::Load(catalog, tb::ContentRoot(kPlayContent));
        tb::GameObject& root = GetWorld().GetScene().Instantiate(levels.Levels.at(level).Paintables);
        PaintableManager& manager = *root.GetComponent<PaintableManager>();
        manager.SetEnabled(false);  // the test moves from segment to segment itself
        for (int i = 0; i < manager.PaintablesCount(); ++i)
            manager.GetPaintable(i).GetGameObject().SetLayer(Scene::BoardLayers::NonPaintable);
        return manager;
    }

    Player& Ball() {
        if (!_ball) {
            Player::Settings settings = DefaultSettings();
            settings.BallMovement = Scene::BallTuning::Movement();
            settings.BallPaint = Scene::BallTuning::Paint();
            _ball = &Register(PendingBall(settings, {0, 8, 0}, true, &Scene::BallBuilder::AddBody));
        }
        return *_ball;
    }

    float BallY() { return Ball().GetTransform().Position().y; }

    glm::vec2 BallXZ() {
        glm::vec3 p = Ball().GetTransform().Position();
        return {p.x, p.z};
    }

    // Drops the ball over the segment's spawn point (as the game does, from a height of 8), lets it land,
    // then sweeps the segment until it is painted, within a minute of play.
    testing::AssertionResult Paint(PaintableManager& manager, int index) {
        Paintable& segment = manager.GetPaintable(index);
        segment.GetGameObject().SetLayer(Scene::BoardLayers::Paintable);
        segment.GetComponent<tb::render::MeshRenderer>()->SetSharedMaterial(manager.PaintableMat());
        segment.Init();
        glm::vec3 spawn =
            segment.SpawnPosition() ? segment.SpawnPosition()->Position() : segment.GetTransform().Position();
        Player& ball = Ball();
        ball.GetTransform().SetPosition({spawn.x, 8, spawn.z});
        Body(ball).SetVelocity(glm::vec3(0));
        ball.BallPaint().CanPaint = true;
        ball.BallPaint().IsPainting = false;
        Stick({0, 0});
        // It lands on the segment and comes to rest there after a bounce or two.
        for (int steps = 0;
             !ball.BallPaint().IsPainting || std::abs(Body(ball).Velocity().y) > 0.2f || BallY() > 1;
             ++steps) {
            if (steps > 4 * kStepsPerSecond)
                return testing::AssertionFailure() << "the ball never settles on " << segment.Name();
            Frames(1);
        }
        if (!ball.BallPaint().IsPainting)
            return testing::AssertionFailure() << "the ball lands beside " << segment.Name();
        float seconds = 0;
        for (int pass = 0; segment.GetFillPercent() < 100; ++pass) {
            if (seconds > 60)
                return testing::AssertionFailure()
                       << segment.Name() << " is still at " << segment.GetFillPercent() << " %";
            for (glm::vec2 target : Route(segment, pass)) {
                if (auto failed = Roll(target, seconds); !failed) return failed << " on " << segment.Name();
                if (segment.GetFillPercent() >= 100) break;
            }
        }
        Stick({0, 0});
        segment.GetGameObject().SetLayer(Scene::BoardLayers::NonPaintable);
        segment.Fill();
        return testing::AssertionSuccess();
    }

    // Lanes along x across the segment's extent in z, each further pass shifted by half a lane.
    std::vector<glm::vec2> Route(Paintable& segment, int pass) {
        tb::Bounds bounds = segment.GetComponent<tb::render::MeshRenderer>()->GetMesh()->ComputeBounds();
        float z0 = segment.GetTransform().Position().z;
        const float reachX = static_cast<float>(Board::HalfWidth - Board::BallRadius);
        const float reachZ = static_cast<float>(Board::HalfDepth - Board::BallRadius);
        // The mesh's bounds are local, so the segment's z is added; the ends are then held to
        // where the ball's centre can go without touching a wall.
        float low = std::max(z0 + bounds.Min.z, -reachZ), high = std::min(z0 + bounds.Max.z, reachZ);
        std::vector<float> lanes{low};
        // Both edges are always swept and only the inner lanes shift. With a lane of 1 and edges
        // at -2 and 2, even passes run at -2, -1, 0, 1, 2 and odd ones at -2, -1.5, -0.5, 0.5,
        // 1.5, 2, in between the former.
        for (float z = low + (pass % 2 ? kLane / 2 : kLane); z < high; z += kLane) lanes.push_back(z);
        lanes.push_back(high);
        // The y of BallXZ is the world's z. Starting from the nearer edge saves a trip across the
        // segment.
        if (std::abs(BallXZ().y - high) < std::abs(BallXZ().y - low))
            std::reverse(lanes.begin(), lanes.end());
        // A ball left of the middle starts at the left end. The side flips after each lane, so the
        // next one begins where the last ended and the ball snakes over the segment.
        bool right = BallXZ().x < 0;
        std::vector<glm::vec2> route;
        for (float z : lanes) {
            route.push_back({right ? -reachX : reachX, z});
            route.push_back({right ? reachX : -reachX, z});
            right = !right;
        }
        return route;
    }

    // Steers the ball to `target` at full stick; fails when it sticks somewhere or leaves the board.
    testing::AssertionResult Roll(glm::vec2 target, float& seconds) {
        // Allows for an average of 3 units a second, plus 2 seconds to turn and speed up: a target
        // 6 units away gets 4 seconds.
        float allowed = glm::distance(BallXZ(), target) / 3 + 2;
        // Stopping within 0.1 also keeps the vector normalised below from being zero.
        for (float t = 0; glm::distance(BallXZ(), target) > 0.1f; t += 0.02f) {
            glm::vec3 p = Ball().GetTransform().Position();
            if (t > allowed)
                return testing::AssertionFailure()
                       << "the ball sticks at " << p.x << ", " << p.y << ", " << p.z;
            if (p.y > 1.2f || p.y < 0.3f)
                return testing::AssertionFailure()
                       << "the ball is thrown to " << p.x << ", " << p.y << ", " << p.z;
            // The direction is taken anew each frame, so a bounce or drift is corrected on the
            // way.
            Stick(glm::normalize(target - BallXZ()));
            Frames(1);
            seconds += 0.02f;
        }
        return testing::AssertionSuccess();
    }

private:
    Player* _ball = nullptr;
};

TEST_P(LevelPlayTest, TheBallLandsOnAndPaintsEachSegmentInTurn) {
    PaintableManager& manager = Load(SweptCatalogue(), GetParam());
    for (int i = 0; i < manager.PaintablesCount(); ++i) ASSERT_TRUE(Paint(manager, i));
}

// The levels played: the drawn pictures (the first twelve) and every tenth after them, which keeps the
// test's time within reach of CI however long the catalogue grows; TINTBALL_SWEEP_LEVELS=all plays
// every level (the level generator's check, tools/gen-levels/regenerate).
constexpr size_t kDrawnPictures = 12;
constexpr size_t kSampleEvery = 10;

std::vector<size_t> Levels() {
    std::ifstream in(SweptCatalogue());
    const size_t count = nlohmann::json::parse(in).at("Levels").size();
    const char* chosen = std::getenv("TINTBALL_SWEEP_LEVELS");
    const bool all = chosen && std::string(chosen) == "all";
    std::vector<size_t> levels;
    for (size_t level = 0; level < count; ++level) {
        if (all || level < kDrawnPictures || (level - kDrawnPictures) % kSampleEvery == 0) levels.push_back(level);
    }
    return levels;
}

// Tests named after the level's files, so that a failing one names its picture.
std::string LevelName(const testing::TestParamInfo<size_t>& info) {
    std::ifstream in(SweptCatalogue());
    std::string model = nlohmann::json::parse(in).at("Levels").at(info.param).at("Model");
    std::string name = std::filesystem::path(model).stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return "Level" + std::to_string(info.param + 1) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelPlayTest, testing::ValuesIn(Levels()), LevelName);

}  // namespace
}  // namespace Pomrel::Catalogs
