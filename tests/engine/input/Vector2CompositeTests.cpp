/*
 * Tests of the composite that makes one 2D vector out of four key controls. SetUp ties w, s, a and
 * d to the parts up, down, left and right of a composite that belongs to no action. ReadWith then
 * holds some keys for one frame and reads the vector straight from the composite.
 */
#include <initializer_list>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/input/Vector2Composite.h"
#include "tests/engine/input/InputFixture.h"

namespace tb::input::test {
namespace {

class Vector2CompositeTest : public InputFixture {
protected:
    void SetUp() override {
        composite.AddPart("up", system.FindControl("<Keyboard>/w"));
        composite.AddPart("down", system.FindControl("<Keyboard>/s"));
        composite.AddPart("left", system.FindControl("<Keyboard>/a"));
        composite.AddPart("right", system.FindControl("<Keyboard>/d"));
    }
    glm::vec2 ReadWith(std::initializer_list<Key> held) {
        for (Key key : held) keys.Press(key);
        keys.BeginFrame();
        glm::vec2 value = composite.ReadValue();
        // The releases get a BeginFrame of their own, so the next call starts with no key held
        // over from this one.
        for (Key key : held) keys.Release(key);
        keys.BeginFrame();
        return value;
    }

    Vector2Composite composite;
};

TEST_F(Vector2CompositeTest, EachKeyGivesOneAxisOppositesCancelDiagonalsAreUnitLength) {
    // Two keys at right angles would give (1, 1), which is 1.414 long; brought to length 1, each
    // axis is 0.7071.
    constexpr float d = 0.70710678f;
    struct Case {
        std::initializer_list<Key> Held;
        glm::vec2 Expected;
    };
    // With W, S and D held the opposites cancel first, so D still counts in full: the result is
    // (1, 0), not a shortened diagonal.
    const Case cases[] = {
        {{}, {0, 0}},
        {{Key::W}, {0, 1}},
        {{Key::S}, {0, -1}},
        {{Key::A}, {-1, 0}},
        {{Key::W, Key::D}, {d, d}},
        {{Key::A, Key::S}, {-d, -d}},
        {{Key::W, Key::S}, {0, 0}},
        {{Key::W, Key::S, Key::D}, {1, 0}},
        {{Key::W, Key::S, Key::A, Key::D}, {0, 0}},
    };
    for (const Case& c : cases) {
        glm::vec2 value = ReadWith(c.Held);
        EXPECT_NEAR(value.x, c.Expected.x, 1e-5f) << "case with " << c.Held.size() << " keys";
        EXPECT_NEAR(value.y, c.Expected.y, 1e-5f) << "case with " << c.Held.size() << " keys";
    }
}

TEST_F(Vector2CompositeTest, APartBoundToNothingIsNeverPressedAndUnknownPartsAreRejected) {
    // SetUp has already given this part the w key; a null control for it is accepted as well.
    composite.AddPart("up", nullptr);
    EXPECT_EQ(ReadWith({}), glm::vec2(0));
    // The part's name causes the error, since the same null control was accepted for "up" above.
    EXPECT_THROW(composite.AddPart("forward", nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace tb::input::test
