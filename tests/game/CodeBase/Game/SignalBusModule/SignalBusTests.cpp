/*
 * Pins down how the signal bus delivers: order, repeated registration, changes made to the lists
 * in the middle of a raise, dead receivers and exceptions. Probes write "name.what" into a journal
 * shared by the fixture, and a test compares that journal with the exact sequence it expects.
 * Because the journal is not cleared between raises, an expected list usually covers several
 * raises in a row. Tests that need to act inside a delivery put a lambda in a probe's hook, which
 * runs while the bus is still walking its receivers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include "CodeBase/Game/EventBusEvents/ImagePainted.h"
#include "CodeBase/Game/EventBusEvents/SegmentFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentPainted.h"
#include "CodeBase/Game/EventBusEvents/TeleportBallSig.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace Pomrel::Game {
namespace {

// Receives two signal types with one identity and notes every delivery; the hook lets a test act
// from inside a delivery.
class Probe : public ISigReceiver<SegmentPainted>, public ISigReceiver<ImagePainted> {
public:
    // Keeps a reference to the journal, so the journal has to outlive the probe; the name is the
    // probe's own copy.
    Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    // Runs after the delivery has been noted, so the journal holds the entry even if the hook
    // throws. It stays set from one delivery to the next unless a test clears it.
    std::function<void()> Hook;

    // One override answers for both receiver bases, which is what makes the bus see a single
    // receiver under two signal types.
    const UniqueId& Id() const override { return _id; }
    void OnEvent(SegmentPainted& event) override { Note("Segment" + std::to_string(event.SegmentID)); }
    void OnEvent(ImagePainted&) override { Note("Image"); }

private:
    void Note(const std::string& what) {
        _journal.push_back(_name + "." + what);
        if (Hook) Hook();
    }

    // Made anew for each probe, so two probes count as different receivers even if one is later
    // built at the other's address.
    UniqueId _id;
    std::vector<std::string>& _journal;
    std::string _name;
};

// Member order matters: the journal is built before the probes that refer to it. On teardown the
// probes go first and the bus after them, often with registrations still in place, so the bus must
// cope with receivers that died without unregistering.
struct SignalBusTest : testing::Test {
    void RaiseSegment(int32_t id = 0) {
        // The inner braces stand for the part of the aggregate that comes before SegmentID. The
        // record is a named variable because the bus hands receivers a mutable reference to it.
        SegmentPainted event{{}, id};
        bus.Raise(event);
    }

    std::vector<std::string> journal;
    SignalBus bus;
    Probe a{journal, "a"};
    Probe b{journal, "b"};
    Probe c{journal, "c"};
};

TEST_F(SignalBusTest, RaisingATypeWithoutReceiversDoesNothing) {
    RaiseSegment();  // never registered
    bus.Register<SegmentPainted>(a);
    bus.Unregister<SegmentPainted>(a);
    RaiseSegment();  // list exists but is empty
    EXPECT_THAT(journal, IsEmpty());
}

// The tests that change the list during a raise rely on this newest-first order to know who has
// already been called when a hook runs.
TEST_F(SignalBusTest, TheMostRecentlyRegisteredReceiverIsCalledFirst) {
    bus.Register<SegmentPainted>(a);
    bus.Register<SegmentPainted>(b);
    bus.Register<SegmentPainted>(c);
    RaiseSegment(4);
    EXPECT_THAT(journal, ElementsAre("c.Segment4", "b.Segment4", "a.Segment4"));
}

// The journal grows by two, then by one, then not at all: 2, 3, 3.
TEST_F(SignalBusTest, EachRegistrationIsOneDeliveryAndEachUnregistrationTakesOneAway) {
    bus.Register<SegmentPainted>(a);
    bus.Register<SegmentPainted>(a);
    RaiseSegment();
    EXPECT_EQ(journal.size(), 2u);
    bus.Unregister<SegmentPainted>(a);
    RaiseSegment();
    EXPECT_EQ(journal.size(), 3u);
    bus.Unregister<SegmentPainted>(a);
    RaiseSegment();
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(SignalBusTest, AReceiverKeepsItsOtherTypesUntilUnregisteredFromTheLast) {
    bus.Register<SegmentPainted>(a);
    bus.Register<ImagePainted>(a);
    bus.Unregister<SegmentPainted>(a);
    RaiseSegment();
    bus.Raise<ImagePainted>();
    EXPECT_THAT(journal, ElementsAre("a.Image"));
    // Its identity entry must still be there for this to take effect.
    bus.Unregister<ImagePainted>(a);
    bus.Raise<ImagePainted>();
    EXPECT_THAT(journal, ElementsAre("a.Image"));
}

TEST_F(SignalBusTest, AReceiverUnregisteringItselfDuringARaiseLetsTheRaiseFinish) {
    bus.Register<SegmentPainted>(a);
    bus.Register<SegmentPainted>(b);
    bus.Register<SegmentPainted>(c);
    // The hook stays set, but b is off the list after the first raise, so it runs once. The first
    // raise must still reach a, which comes after b in the walk.
    b.Hook = [&] { bus.Unregister<SegmentPainted>(b); };
    RaiseSegment();
    RaiseSegment();
    EXPECT_THAT(journal, ElementsAre("c.Segment0", "b.Segment0", "a.Segment0", "c.Segment0", "a.Segment0"));
}

// Taking others off the list mid-raise must not shift the walk onto a receiver already called.
TEST_F(SignalBusTest, AReceiverUnregisteringOthersDuringARaiseCallsEachRemainingOneOnce) {
    bus.Register<SegmentPainted>(a);
    bus.Register<SegmentPainted>(b);
    bus.Register<SegmentPainted>(c);
    // With the list a, b, c walked from its end, c is at index 2. Removing a moves b to 0 and c to
    // 1, so a walk that simply stepped down to index 1 would call c a second time and then b.
    c.Hook = [&] {
        c.Hook = nullptr;
        bus.Unregister<SegmentPainted>(a);
    };
    b.Hook = [&] {
        b.Hook = nullptr;
        bus.Unregister<SegmentPainted>(c);  // already called: no effect on this raise
    };
    RaiseSegment();
    RaiseSegment();
    // First raise: c takes a away, then b takes c away. The second raise finds b alone, hence two
    // entries for b and none for a.
    EXPECT_THAT(journal, ElementsAre("c.Segment0", "b.Segment0", "b.Segment0"));
}

TEST_F(SignalBusTest, AReceiverRegisteredDuringARaiseIsFirstCalledByTheNext) {
    bus.Register<SegmentPainted>(a);
    // b joins while a is being called, so it must wait for the second raise, where it comes first
    // as the newest.
    a.Hook = [&] {
        bus.Register<SegmentPainted>(b);
        bus.Register<ImagePainted>(c);  // a new list for another type meanwhile
        a.Hook = nullptr;
    };
    RaiseSegment();
    RaiseSegment();
    EXPECT_THAT(journal, ElementsAre("a.Segment0", "b.Segment0", "a.Segment0"));
}

TEST_F(SignalBusTest, UnregisteringWhatWasNeverRegisteredChangesNothing) {
    bus.Unregister<ImagePainted>(a);  // no list for the type
    bus.Register<SegmentPainted>(a);
    bus.Unregister<SegmentPainted>(b);  // unknown receiver
    bus.Unregister<ImagePainted>(a);    // known receiver, type without list
    RaiseSegment();
    EXPECT_THAT(journal, ElementsAre("a.Segment0"));
}

TEST_F(SignalBusTest, ADestroyedReceiverThatNeverUnregisteredIsSkipped) {
    auto gone = std::make_unique<Probe>(journal, "gone");
    bus.Register<SegmentPainted>(a);
    bus.Register<SegmentPainted>(*gone);
    // Frees the probe while its registration is still in the bus. The raise must notice this
    // without calling into the freed object, and still go on to the older receiver a.
    gone.reset();
    RaiseSegment();
    EXPECT_THAT(journal, ElementsAre("a.Segment0"));
}

TEST_F(SignalBusTest, ANewReceiverAtADestroyedOnesAddressIsTrackedOnItsOwn) {
    // Raw storage lets two probes live one after the other at the same address, which the heap
    // would not guarantee.
    alignas(Probe) unsigned char storage[sizeof(Probe)];
    Probe* dead = new (storage) Probe(journal, "dead");
    bus.Register<SegmentPainted>(*dead);
    dead->~Probe();
    Probe* reborn = new (storage) Probe(journal, "reborn");
    bus.Register<SegmentPainted>(*reborn);
    // If the bus matched by address alone it could remove the dead entry and leave the live one,
    // and the raise would then note "reborn.Segment0".
    bus.Unregister<SegmentPainted>(*reborn);  // must take the reborn entry, not the dead one
    RaiseSegment();
    EXPECT_THAT(journal, IsEmpty());
    // Placement new has no matching delete here, so the destructor is called by hand before the
    // storage goes out of scope.
    reborn->~Probe();
}

TEST_F(SignalBusTest, EveryReceiverSeesTheRaisersOwnRecord) {
    struct Doubler : ISigReceiver<SegmentPainted> {
        UniqueId id;
        const UniqueId& Id() const override { return id; }
        void OnEvent(SegmentPainted& event) override { event.SegmentID *= 2; }
    } doubler;
    bus.Register<SegmentPainted>(a);
    // Registered last and so called first: it turns 3 into 6 before a reads the record. The
    // raiser's variable then holds 6 too, which shows that no copy was made on the way.
    bus.Register<SegmentPainted>(doubler);
    SegmentPainted event{{}, 3};
    bus.Raise(event);
    EXPECT_THAT(journal, ElementsAre("a.Segment6"));
    EXPECT_EQ(event.SegmentID, 6);
}

TEST_F(SignalBusTest, TheDefaultRaiseDeliversAnAllZeroRecord) {
    struct Catcher : ISigReceiver<SegmentFillPercentChanged>, ISigReceiver<TeleportBallSig> {
        UniqueId id;
        // Both fields start at -1, so a zero afterwards can only have come from a delivery.
        float Fill = -1;
        glm::vec3 Pos{-1};
        const UniqueId& Id() const override { return id; }
        void OnEvent(SegmentFillPercentChanged& event) override { Fill = event.FillPercent; }
        void OnEvent(TeleportBallSig& event) override { Pos = event.Pos; }
    } catcher;
    bus.Register<SegmentFillPercentChanged>(catcher);
    bus.Register<TeleportBallSig>(catcher);
    bus.Raise<SegmentFillPercentChanged>();
    bus.Raise<TeleportBallSig>();
    EXPECT_EQ(catcher.Fill, 0.0f);
    EXPECT_EQ(catcher.Pos, glm::vec3(0));
}

TEST_F(SignalBusTest, AFailingReceiverEndsTheRaiseAndTheFailureReachesTheRaiser) {
    bus.Register<SegmentPainted>(a);
    bus.Register<SegmentPainted>(b);
    // b is the newest and throws from its hook, after its note was written; a is never reached.
    b.Hook = [] { throw std::runtime_error("receiver failed"); };
    EXPECT_THROW(RaiseSegment(), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("b.Segment0"));
}

TEST_F(SignalBusTest, NestedRaisesEachWalkTheirOwnList) {
    bus.Register<SegmentPainted>(a);
    bus.Register<ImagePainted>(b);
    bus.Register<SegmentPainted>(b);
    // The hook clears itself before raising again, or b would recurse without end. The inner raise
    // runs through b and a with id 1, the image raise reaches b, and then the outer walk resumes
    // with a and id 0.
    b.Hook = [&] {
        b.Hook = nullptr;
        RaiseSegment(1);  // the same type again, from inside its own raise
        bus.Raise<ImagePainted>();
    };
    RaiseSegment(0);
    EXPECT_THAT(journal, ElementsAre("b.Segment0", "b.Segment1", "a.Segment1", "b.Image", "a.Segment0"));
}

}  // namespace
}  // namespace Pomrel::Game
