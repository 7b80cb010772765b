/*
 * Runs a complete ball in the headless scene and reads the result of its control path from
 * outside: stick or keys go in, the body's velocity and the material's `_OffsetNormal` come out.
 * The tests switch the ball off and on, change its material values, and run two balls with
 * separate inputs. Most balls hang at a height of 80, so no ground contact disturbs the velocities
 * during the few frames a test lasts. Input has to be set before the frames that should react to
 * it, because velocities and offsets change as frames run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/ContentRoot.h"
#include "engine/render/PropertyToID.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/CodeBase/Gameplay/Player/BallFixture.h"

namespace Pomrel::Gameplay::Player::test {
namespace {

class PlayerTest : public BallFixture {
protected:
    // Reads the shared ball material. The tests expect -0.2 per unit moved since the recorded
    // start, so a ball 1 unit further along x has an offset of -0.2.
    glm::vec2 Offset() const {
        glm::vec4 offset = ballMaterial->GetVector(tb::render::PropertyToID("_OffsetNormal"));
        return {offset.x, offset.y};
    }
    // Runs one frame itself, so a call also moves the scene on. Engine gravity alone gives
    // `Gravity().y * kStep`, and the ball's equally strong extra gravity doubles that.
    float FallPerStep(tb::physics::Rigidbody& body) {
        float before = body.Velocity().y;
        Frames(1);
        return body.Velocity().y - before;
    }
};

TEST_F(PlayerTest, AnOffBallIsLeftToPhysicsAndRecordsItsStartAtItsFirstEnabledFrame) {
    Player& player = MakeBall(DefaultSettings(), {0, 80, 0}, false);
    tb::physics::Rigidbody& body = Body(player);
    // The stick is held while the ball is off, so a zero x velocity shows that the input is
    // ignored and not merely absent.
    Stick({1, 0});
    Frames(3);
    EXPECT_EQ(body.Velocity().x, 0) << "no drive while off";
    EXPECT_NEAR(FallPerStep(body), physics.Gravity().y * kStep, 1e-4f) << "no extra gravity";
    EXPECT_FALSE(player.Enabled());

    // Moved before the first enabled frame to tell the two possible starts apart: counted from the
    // creation point at x = 0, the offset would be 5 * -0.2 = -1 instead of 0.
    player.GetTransform().SetPosition({5, 70, -2});
    player.Switch(true);
    EXPECT_TRUE(player.Enabled());
    Frames(1);  // started at the beginning of the frame; the drive reads the stick from now on
    EXPECT_NEAR(Offset().x, 0, 1e-6f);
    EXPECT_NEAR(Offset().y, 0, 1e-6f);
    glm::vec3 start(5, 70, -2);
    Frames(5);
    EXPECT_NEAR(body.Velocity().x, 3, 1e-5f);
    EXPECT_NEAR(Offset().x, (player.GetTransform().Position().x - start.x) * -0.2f, 1e-5f);
}

TEST_F(PlayerTest, SwitchingOffAndOnAgainResumesWithoutASecondStart) {
    Player& player = MakeBall(DefaultSettings(), {0, 80, 0});
    tb::physics::Rigidbody& body = Body(player);
    Frames(1);
    // The stick is still neutral here, so the ball has only fallen and its x is that of the start.
    // The later check compares x alone.
    glm::vec3 start = player.GetTransform().Position();
    Stick({1, 0});
    Frames(5);

    player.Switch(false);
    // Released while the ball is off: the body keeps its 3 units per second until the drive runs
    // again.
    Stick({0, 0});
    Frames(5);
    EXPECT_NEAR(body.Velocity().x, 3, 1e-5f) << "nobody stops the drive while off";

    player.Switch(true);
    player.Switch(true);  // already on: the listeners are not taken twice
    // One share of gravity from the engine and one from the ball. Listeners taken twice would add
    // the ball's share twice and make it 3. The frame run here is also the one in which the drive
    // brings x back to 0, so the velocity check has to follow.
    EXPECT_NEAR(FallPerStep(body), 2 * physics.Gravity().y * kStep, 1e-4f);
    EXPECT_EQ(body.Velocity().x, 0) << "the released stick is followed again";
    EXPECT_NEAR(Offset().x, (player.GetTransform().Position().x - start.x) * -0.2f, 1e-5f)
        << "the offset still counts from the position recorded at the first start";
}

TEST_F(PlayerTest, TheMembersAreWiredToTheBallsParts) {
    Player& player = MakeBall(DefaultSettings(), {0, 80, 0});
    EXPECT_EQ(player.ViewController().MaxSize(), 2);
    EXPECT_EQ(player.ViewController().MinSize(), 0.5f);
    // The two writes use different values, so a size still read from the first material would show
    // up as 1.25 in the second check.
    ballMaterial->SetFloat("_ValueSize", 1.25f);
    EXPECT_EQ(player.ViewController().CurrentSize(), 1.25f);
    player.Renderer->GetMaterial().SetFloat("_ValueSize", 1.75f);
    EXPECT_EQ(player.ViewController().CurrentSize(), 1.75f) << "the ball's own material";
    player.ViewController().Disable();
    EXPECT_FALSE(player.Renderer->Enabled());
    EXPECT_TRUE(player.Enabled()) << "hiding the ball does not switch it off";
}

// An input description whose "Move" is bound to `binding` alone (a path, or the WASD keys).
std::filesystem::path Controls(const tb::test::TempFolder& temp, const std::string& name,
                               const std::string& binding) {
    const std::string keys =
        R"({"name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true},)"
        R"({"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true},)"
        R"({"name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true},)"
        R"({"name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true},)"
        R"({"name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true})";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned. `binding` goes into the JSON unescaped and must not contain
    // quotes or backslashes.
    std::ofstream(temp / name) << R"({"name": "Controls", "maps": [{"name": "Sphere", "actions": [)"
                               << R"({"name": "Move", "type": "Value", "expectedControlType": "Vector2"},)"
                               << R"({"name": "Exit", "type": "Button", "expectedControlType": "Button"}],)"
                               << R"("bindings": [)"
                               << (binding == "WASD" ? keys
                                                     : R"({"path": ")" + binding + R"(", "action": "Move"})")
                               << "]}]}";
    return temp / name;
}

// A second ball injected by the scene's scope, as one added to the scene would be, under a scope that
// gives it an input of its own: each ball's parts find their own ball, so each ball follows its own input.
TEST_F(PlayerTest, TwoBallsAreEachDrivenByTheirOwnInput) {
    // Declared first and so destroyed last: both input services are built from files in this
    // folder.
    tb::test::TempFolder temp;
    tb::ContentRoot content(temp.Path());
    Services::InputService stick(input, content, Controls(temp, "stick.json", "<Joystick>/stick"));
    Services::InputService keys(input, content, Controls(temp, "keys.json", "WASD"));
    stick.Initialize();
    keys.Initialize();
    Player& first = PendingBall(DefaultSettings(), {-5, 80, 0});
    Player& second = PendingBall(DefaultSettings(), {5, 80, 0});
    tb::di::ContainerBuilder builder;
    RegisterServices(builder, stick);
    builder.RegisterComponent(first);
    scope = builder.Build();
    // The inner scope registers `keys` over the outer scope's `stick`, so the second ball,
    // injected as this scope is built, gets the keys. Both balls are injected before either is
    // registered with the scene.
    std::shared_ptr<tb::di::IObjectResolver> below = scope->CreateScope([&](tb::di::ContainerBuilder& b) {
        b.RegisterInstance(keys);
        b.InjectOnBuild(second.GetGameObject());
    });
    GetWorld().GetScene().Register(first.GetGameObject());
    GetWorld().GetScene().Register(second.GetGameObject());

    // The inputs push along different axes, the stick along +x and S along -z, so a ball listening
    // to the wrong one would show it in both of its velocity components.
    Stick({1, 0});
    GetWorld().GetKeyboard().Press(tb::Key::S);
    Frames(6);
    EXPECT_NEAR(Body(first).Velocity().x, 3, 1e-5f);
    EXPECT_EQ(Body(first).Velocity().z, 0);
    EXPECT_EQ(Body(second).Velocity().x, 0);
    EXPECT_NEAR(Body(second).Velocity().z, -3, 1e-5f) << "the keys drive the second ball, and it alone";
}

}  // namespace
}  // namespace Pomrel::Gameplay::Player::test
