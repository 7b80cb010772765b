/*
 * Checks that the in-place function wrapper behaves as a value: a copy takes along the state of
 * the lambda it holds, a move carries that state on, and assigning nullptr empties it. The second
 * test copies, moves and calls wrappers inside a counted section and follows a shared pointer's
 * use count, so an allocation or a capture released too rarely or too often shows up.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

#include "engine/core/InplaceFunction.h"
#include "tests/support/AllocationCounter.h"

namespace tb {
namespace {

using test::AllocationCounter;

TEST(InplaceFunction, CallsWhatItHoldsAndKeepsItsOwnStateInEachCopy) {
    InplaceFunction<int(int)> empty;
    EXPECT_FALSE(empty);
    int calls = 0;
    // `base` lives inside the lambda and `calls` outside it, so the sums tell the copies apart
    // while the count spans them: 10+1=11, copy 11+5=16, original 11+1=12, moved 16+1=17, four
    // calls.
    InplaceFunction<int(int)> counter = [&calls, base = 10](int step) mutable { return ++calls, base += step; };
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter(1), 11);
    InplaceFunction<int(int)> copy = counter;
    EXPECT_EQ(copy(5), 16) << "a copy goes on from the state copied";
    EXPECT_EQ(counter(1), 12) << "the original keeps its own";
    InplaceFunction<int(int)> moved = std::move(copy);
    EXPECT_EQ(moved(1), 17);
    moved = nullptr;
    EXPECT_FALSE(moved);
    EXPECT_EQ(calls, 4);
}

TEST(InplaceFunction, HoldsAnObjectAndMemberPointerWithoutAllocatingAndReleasesCapturesOnce) {
    struct Holder {
        int Value = 3;
        int Get() const { return Value; }
    } holder;
    auto capture = std::make_shared<int>(7);
    long allocations = AllocationCounter::During([&] {
        // 24 bytes: more than std::function keeps in place.
        InplaceFunction<int()> get = [object = &holder, getter = &Holder::Get] { return (object->*getter)(); };
        InplaceFunction<int()> shared = [capture] { return *capture; };
        InplaceFunction<int()> copies[3] = {get, shared, shared};
        copies[0] = std::move(copies[1]);
        copies[2] = get;
        EXPECT_EQ(copies[0]() + copies[2](), 10);
        EXPECT_EQ(capture.use_count(), 3);  // `shared` and copies[0]; copies[1] was moved from
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(capture.use_count(), 1) << "every copy let go of its capture";
}

}  // namespace
}  // namespace tb
