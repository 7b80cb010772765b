/*
 * Checks that weak references compare by the identity of the tracked object, which they keep after
 * it has died and which a copy of the object doesn't inherit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "engine/core/Trackable.h"
#include "engine/core/WeakRef.h"

namespace tb {
namespace {

struct Thing : Trackable {};

TEST(WeakRef, TellsObjectsApartByIdentityNotByAddress) {
    // Raw storage lets two objects live at the same address one after the other, which comparing
    // pointers could not tell apart. Placement new leaves the destructor calls to the test.
    alignas(Thing) unsigned char storage[sizeof(Thing)];
    Thing* first = new (storage) Thing;
    WeakRef<Thing> toFirst(first), again(*first);
    EXPECT_EQ(toFirst, again);
    first->~Thing();
    EXPECT_FALSE(toFirst.Alive());
    EXPECT_EQ(toFirst, again) << "the identity outlives the object";

    Thing* second = new (storage) Thing;
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    WeakRef<Thing> toSecond(second);
    EXPECT_NE(toFirst, toSecond) << "a new object where a destroyed one lay is another";
    EXPECT_EQ(toSecond.Get(), second);
    EXPECT_EQ(toFirst.Get(), nullptr);
    second->~Thing();
}

TEST(WeakRef, CopiesOfAnObjectAreNewIdentitiesAndNoneEqualsNone) {
    Thing thing;
    Thing copy(thing);
    EXPECT_NE(WeakRef<Thing>(thing), WeakRef<Thing>(copy));
    EXPECT_EQ(WeakRef<Thing>(), WeakRef<Thing>(nullptr));
    EXPECT_NE(WeakRef<Thing>(), WeakRef<Thing>(thing));
}

}  // namespace
}  // namespace tb
