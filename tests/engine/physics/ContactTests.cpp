#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tb::physics::test {
namespace {

using testing::ElementsAre;

using ContactTest = PhysicsTest;

// Enter once, then Stay in every step of the contact, then Exit once.
void ExpectOneContact(const std::vector<std::string>& entries, const std::string& other) {
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries.front(), "Enter:" + other);
    EXPECT_EQ(entries.back(), "Exit:" + other);
    EXPECT_TRUE(std::all_of(entries.begin() + 1, entries.end() - 1, [&](const std::string& e) { return e == "Stay:" + other; }));
}

TEST_F(ContactTest, BeginStayAndEndReachBothObjectsInOrder) {
    GameObject& ground = Ground();
    GameObject& ball = Ball({0, 1, 0});
    auto& groundJournal = ground.AddComponent<ContactJournal>();
    auto& ballJournal = ball.AddComponent<ContactJournal>();
    Settle(Body(ball));
    EXPECT_EQ(ballJournal.Entries.size(), groundJournal.Entries.size());
    ball.GetTransform().SetPosition({0, 5, 0});
    Steps(1);
    ExpectOneContact(ballJournal.Entries, "Ground");
    ExpectOneContact(groundJournal.Entries, "Ball");
    Steps(5);
    EXPECT_EQ(ballJournal.Entries.back(), "Exit:Ground");
}

TEST_F(ContactTest, EachSideSeesItsOwnColliderTheOtherAndTheImpact) {
    GameObject& ground = Ground();
    GameObject& ball = Ball({0, 2, 0});
    auto& groundJournal = ground.AddComponent<ContactJournal>();
    auto& ballJournal = ball.AddComponent<ContactJournal>();
    app::HeadlessRunner(world, kStep).RunUntil([&] { return !ballJournal.Calls.empty(); }, 100);
    ASSERT_EQ(ballJournal.Entries, std::vector<std::string>{"Enter:Ground"});
    ASSERT_EQ(groundJournal.Entries, std::vector<std::string>{"Enter:Ball"});

    const Collision& byBall = ballJournal.Calls[0];
    EXPECT_EQ(byBall.Other, &ground);
    EXPECT_EQ(byBall.Collider, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(byBall.OtherCollider, ground.GetComponent<BoxCollider>());
    ASSERT_FALSE(byBall.Contacts.empty());
    EXPECT_NEAR(byBall.Contacts[0].Normal.y, 1, 1e-3f);
    EXPECT_NEAR(byBall.Contacts[0].Point.y, 0, 1e-3f);  // on the ground's surface
    EXPECT_LT(byBall.RelativeVelocity.y, -4);           // the ball came down at over 4 m/s

    const Collision& byGround = groundJournal.Calls[0];
    EXPECT_EQ(byGround.Other, &ball);
    EXPECT_EQ(byGround.Collider, ground.GetComponent<BoxCollider>());
    ASSERT_EQ(byGround.Contacts.size(), byBall.Contacts.size());
    EXPECT_NEAR(byGround.Contacts[0].Normal.y, -1, 1e-3f);
    EXPECT_EQ(byGround.RelativeVelocity, -byBall.RelativeVelocity);
}

// Within a step every end comes before any begin or stay, whatever order the pairs were made in: game
// code that counts what it touches (the bounds at a corner) never drops to zero between two grounds.
TEST_F(ContactTest, EndsOfAStepComeBeforeItsBeginsAndStays) {
    // Made first so that its pair with the moving ball sorts before the others.
    GameObject& next = Ground(0, "Next");
    next.GetTransform().SetPosition({30, -0.5f, 0});
    GameObject& floor = Ground(0, "Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 30});
    GameObject& old = Ground(0, "Old");
    std::vector<std::string> heard;
    for (GameObject* ground : {&next, &floor, &old}) ground->AddComponent<ContactJournal>(&heard);
    Ball({0, 0.5f, 30}, 0.5f, "Resting");
    GameObject& moving = Ball({0, 0.5f, 0}, 0.5f, "Moving");
    Settle(Body(moving));
    ASSERT_EQ(heard.back(), "Stay:Moving");

    heard.clear();
    moving.GetTransform().SetPosition({30, 0.49f, 0});
    Steps(1);
    EXPECT_THAT(heard, ElementsAre("Exit:Moving", "Enter:Moving", "Stay:Resting"));
    world.GetScene().UnloadNonPersistent();  // the last exits, while `heard` is still there
    Steps(1);
}

enum class Removal { DisableCollider, DeactivateObject, DestroyCollider, DestroyObject };

class RemovalTest : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovalTest, RemovingATouchingColliderEndsItsContacts) {
    GameObject& ground = Ground();
    GameObject& ball = Ball({0, 1, 0});
    auto& journal = ground.AddComponent<ContactJournal>();
    Settle(Body(ball));
    auto& collider = *ball.GetComponent<SphereCollider>();
    switch (GetParam()) {
        case Removal::DisableCollider: collider.SetEnabled(false); break;
        case Removal::DeactivateObject: ball.SetActive(false); break;
        case Removal::DestroyCollider: world.GetScene().Destroy(collider); break;
        case Removal::DestroyObject: world.GetScene().Destroy(ball); break;
    }
    Steps(3);
    ExpectOneContact(journal.Entries, "Ball");
}

INSTANTIATE_TEST_SUITE_P(Ways, RemovalTest,
                         ::testing::Values(Removal::DisableCollider, Removal::DeactivateObject, Removal::DestroyCollider,
                                           Removal::DestroyObject));

TEST_F(ContactTest, IgnoredLayerPairsPassThroughEachOther) {
    GameObject& ground = Ground();
    GameObject& ball = Ball({0, 1, 0});
    auto& journal = ground.AddComponent<ContactJournal>();
    physics.IgnoreLayerCollision(kBallLayer, kGroundLayer);
    EXPECT_FALSE(physics.LayersCollide(kGroundLayer, kBallLayer));
    Steps(60);
    EXPECT_LT(ball.GetTransform().Position().y, -5);
    EXPECT_TRUE(journal.Entries.empty());
}

TEST_F(ContactTest, MovingToAnIgnoredLayerEndsTheContactAtTheNextStep) {
    GameObject& ground = Ground();
    GameObject& ball = Ball({0, 1, 0});
    auto& journal = ground.AddComponent<ContactJournal>();
    physics.IgnoreLayerCollision(3, kGroundLayer);
    Settle(Body(ball));
    ball.SetLayer(3);
    Steps(1);
    EXPECT_EQ(journal.Entries.back(), "Exit:Ball");
    Steps(30);
    EXPECT_LT(ball.GetTransform().Position().y, 0);
    EXPECT_EQ(journal.Entries.back(), "Exit:Ball");
}

// Contact callbacks are game code: they may switch colliders off and destroy objects while the
// step's contacts are still being handed out.
class Vandal : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        c.OtherCollider->SetEnabled(false);
        GetScene().Destroy(*c.Other);
        GetScene().Destroy(GetGameObject());
    }
};

// The first ball to land takes the ground away before the others hear of their own landing: they
// never touched it, so they get neither begin nor end, and fall.
TEST_F(ContactTest, CallbacksMayRemoveCollidersWhileContactsAreDelivered) {
    std::vector<std::string> groundEntries;
    Ground().AddComponent<ContactJournal>(&groundEntries);
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        GameObject& ball = Ball({x, 0.6f, 0});
        ball.AddComponent<Vandal>();
        ball.AddComponent<ContactJournal>();
    }
    Steps(30);
    EXPECT_EQ(world.GetScene().Find("Ground"), nullptr);
    EXPECT_THAT(groundEntries, ElementsAre("Enter:Ball", "Exit:Ball"));
    auto survivors = world.GetScene().FindObjectsByType<ContactJournal>();
    ASSERT_EQ(survivors.size(), 2u);
    for (ContactJournal* survivor : survivors) {
        EXPECT_TRUE(survivor->Entries.empty());
        EXPECT_LT(survivor->GetTransform().Position().y, 0);
    }
}

class Quitter : public Component {
public:
    void OnCollisionEnter(const Collision& c) override { c.Collider->SetEnabled(false); }
};

// Each side hears an end only after its own begin, whoever leaves during the delivery.
TEST_F(ContactTest, ASideLeavingInItsOwnBeginLeavesTheOtherSideUntold) {
    GameObject& ball = Ball({0, 0.6f, 0});  // registered first: told first
    ball.AddComponent<Quitter>();
    auto& ballJournal = ball.AddComponent<ContactJournal>();
    auto& groundJournal = Ground().AddComponent<ContactJournal>();
    Steps(10);
    EXPECT_THAT(ballJournal.Entries, ElementsAre("Enter:Ground", "Exit:Ground"));
    EXPECT_TRUE(groundJournal.Entries.empty());
}

}  // namespace
}  // namespace tb::physics::test
