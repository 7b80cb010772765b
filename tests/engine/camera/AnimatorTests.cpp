/*
 * Drives an Animator through its state hashes and records each change its listener hears. Play
 * takes effect within the call, so the tests read the new state and the recorded changes without
 * stepping the world.
 */
#include <stdexcept>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/camera/Animator.h"
#include "engine/core/World.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace tb::camera::test {
namespace {

struct AnimatorTest : testing::Test {
    World world;
    GameObject& object = world.GetScene().CreateObject("Camera Animator");
    Animator& animator = object.AddComponent<Animator>(std::vector<std::string>{"Idle", "Follow", "Picture"});
    std::vector<std::pair<int, int>> changes;
    // Comes after animator and changes, since it registers with the one and writes to the other.
    int listener = animator.AddStateListener([this](int from, int to) { changes.emplace_back(from, to); });
};

TEST(AnimatorHash, IsFnv1aOfTheNameFixedAcrossRuns) {
    // The 32-bit hash is read as a signed int, hence the negative value. The static_assert also
    // requires that it can be computed at compile time.
    static_assert(Animator::StringToHash("PlayerFollow") == -1306923331);
    EXPECT_EQ(Animator::StringToHash("ShowFullPicture"), 1971834197);
    EXPECT_NE(Animator::StringToHash("PlayerFollow"), Animator::StringToHash("playerfollow"));
}

TEST_F(AnimatorTest, StartsInTheFirstStateAndPlaysAnotherAtOnce) {
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    const int follow = Animator::StringToHash("Follow");
    animator.Play(follow);
    EXPECT_EQ(animator.CurrentStateHash(), follow);
    EXPECT_EQ(animator.CurrentStateName(), "Follow");
    // The listener gets the old state first, then the new one, and is called just once.
    EXPECT_THAT(changes, ElementsAre(std::pair(Animator::StringToHash("Idle"), follow)));
}

TEST_F(AnimatorTest, PlayingTheCurrentStateIsNoChange) {
    animator.Play(Animator::StringToHash("Idle"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(AnimatorTest, AnUnknownHashIsOneErrorNamingItAndChangesNothing) {
    const int unknown = Animator::StringToHash("Missing");
    try {
        animator.Play(unknown);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        // A hash cannot be turned back into a name, so the message carries the number and the
        // object's name.
        EXPECT_THAT(error.what(), HasSubstr(std::to_string(unknown)));
        EXPECT_THAT(error.what(), HasSubstr("'Camera Animator'"));
    }
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_TRUE(changes.empty());
}

TEST_F(AnimatorTest, AListenerRemovedByAnEarlierOneIsNotCalled) {
    // Removes the fixture's own listener, so that an entry in changes could only come from the
    // second one below.
    animator.RemoveStateListener(listener);
    int second = 0;
    // Captures second by reference, because its id is known only after the next call. This
    // listener is added first and runs first, removing the other in the middle of the
    // notification.
    animator.AddStateListener([&](int, int) { animator.RemoveStateListener(second); });
    second = animator.AddStateListener([&](int, int) { changes.emplace_back(0, 0); });
    animator.Play(Animator::StringToHash("Picture"));
    EXPECT_TRUE(changes.empty());
}

TEST(AnimatorStates, AreAtLeastOneWithDistinctNames) {
    World world;
    GameObject& object = world.GetScene().CreateObject("A");
    // The constructor's exception passes out through AddComponent.
    EXPECT_THROW(object.AddComponent<Animator>(std::vector<std::string>{}), std::invalid_argument);
    EXPECT_THROW(object.AddComponent<Animator>(std::vector<std::string>{"A", "A"}), std::invalid_argument);
}

}  // namespace
}  // namespace tb::camera::test
