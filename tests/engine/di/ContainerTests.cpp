/*
 * Checks how a dependency container makes, shares, injects and disposes objects across a parent
 * scope and its children. Most tests build a root scope with a journal and a shared clock, add
 * their own registrations, resolve, and compare object addresses or the lines the services wrote.
 * Objects are made on first request, save for entry points, which Build makes, and a child keeps
 * its parent alive. Failures are checked by their exact message, because the message has to name
 * the missing, destroyed or circular type and who asked for it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "tests/engine/di/TestServices.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::Eq;
using testing::IsEmpty;
using testing::ThrowsMessage;

namespace tb::di::test {
namespace {

// Answers 3 where the root's shared Clock leads to 7, so a test can tell from the number which
// scope's clock an object was given.
struct FixedClock : IClock {
    int Now() const override { return 3; }
};

// Many dependencies, const and not, including the resolver itself.
class Dashboard {
public:
    Dashboard(const Clock& clock, Store& store, IObjectResolver& resolver, Journal& journal,
              const IClock& anyClock)
        : TheClock(clock), TheStore(store), Resolver(resolver), TheJournal(journal), AnyClock(anyClock) {}

    const Clock& TheClock;
    Store& TheStore;
    IObjectResolver& Resolver;
    Journal& TheJournal;
    const IClock& AnyClock;
};

struct Settings {
    int Volume = 5;
};

class Widget {
public:
    // Called by Inject with parameters deduced from this signature. It mixes references and
    // pointers, const and not, to cover each form; the members stay null until then.
    void Construct(IClock& clock, Store* store, const Journal& journal, IObjectResolver* resolver) {
        TheClock = &clock;
        TheStore = store;
        TheJournal = &journal;
        Resolver = resolver;
    }

    IClock* TheClock = nullptr;
    Store* TheStore = nullptr;
    const Journal* TheJournal = nullptr;
    IObjectResolver* Resolver = nullptr;
};

// Disposable objects the scope did not make.
class Tape : public IDisposable {
public:
    Tape(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Dispose() override { _journal.Add(_name + ".Dispose"); }

private:
    Journal& _journal;
    std::string _name;
};

class Faulty : public IDisposable {
public:
    void Dispose() override { throw std::runtime_error("boom"); }
};

// Declared ahead because CycleA's constructor names it. A needs C, C needs B and B needs A, so the
// chain closes from whichever type is asked for.
struct CycleC;
struct CycleA {
    explicit CycleA(CycleC&) {}
};
struct CycleB {
    explicit CycleB(CycleA&) {}
};
struct CycleC {
    explicit CycleC(CycleB&) {}
};

struct ContainerTest : testing::Test {
    // The journal and a shared Clock offered as itself and as IClock: the usual root of the tests' scopes.
    std::shared_ptr<Container> BuildRoot(const std::function<void(ContainerBuilder&)>& more = {}) {
        ContainerBuilder builder;
        builder.RegisterInstance(journal);
        // As offers the object under the interface alone; AsSelf adds the class, so both types
        // lead to the same Clock.
        builder.RegisterSingleton<Clock>().As<IClock>().AsSelf();
        if (more) more(builder);
        return builder.Build();
    }

    // Registered by reference and written to when services are disposed, so it must outlive the
    // scopes. Being a member of the fixture, it outlasts those a test body holds.
    Journal journal;
};

TEST_F(ContainerTest, SingleSharedInstanceIsMadeOnFirstRequestOnceForTheScopeAndItsChildren) {
    auto parent = BuildRoot();
    auto child = ContainerBuilder().Build(parent);
    // Building both scopes has made nothing yet: the clock waits for the first request.
    EXPECT_THAT(journal.Lines, IsEmpty());

    IClock& fromChild = child->Resolve<IClock>();
    EXPECT_EQ(&fromChild, &child->Resolve<IClock>());
    EXPECT_EQ(&fromChild, &parent->Resolve<IClock>());
    EXPECT_EQ(&fromChild, &parent->Resolve<Clock>());
    // Made at the child's request, but the parent's object: it stays when the child goes.
    child.reset();
    EXPECT_EQ(&fromChild, &parent->Resolve<IClock>());
    // A single line after requests through both scopes and both types: one Clock was made and
    // shared.
    EXPECT_THAT(journal.Lines, ElementsAre("Clock"));
}

TEST_F(ContainerTest, ChildFallsBackToItsParentWhoseObjectsAreBuiltFromTheParent) {
    auto parent = BuildRoot([](ContainerBuilder& b) { b.RegisterSingleton<Store>(); });
    FixedClock childClock;
    ContainerBuilder childBuilder;
    childBuilder.RegisterInstance(childClock).As<IClock>();
    auto child = childBuilder.Build(parent);

    EXPECT_EQ(&child->Resolve<Journal>(), &journal);
    EXPECT_EQ(child->Resolve<IClock>().Now(), 3);  // the child's own offer comes first
    // The request enters through the child, but a registration is built in the scope that holds
    // it. Store therefore sees the parent's clock with 7, not the child's with 3.
    EXPECT_EQ(child->Resolve<Store>().Time, 7);    // the parent's Store got the parent's clock
    EXPECT_EQ(&child->Resolve<IObjectResolver>(), child.get());
    EXPECT_EQ(&parent->Resolve<IObjectResolver>(), parent.get());
}

TEST_F(ContainerTest, AScopeMadeThroughTheResolverIsAChildThatKeepsItsParent) {
    auto parent = BuildRoot();
    FixedClock childClock;
    IObjectResolver& resolver = *parent;
    std::shared_ptr<IObjectResolver> child =
        resolver.CreateScope([&](ContainerBuilder& b) { b.RegisterInstance(childClock).As<IClock>(); });
    // Lets go of the test's only handle on the parent; from here on the child alone keeps it
    // alive.
    parent.reset();
    EXPECT_EQ(child->Resolve<IClock>().Now(), 3);
    EXPECT_EQ(&child->Resolve<Journal>(), &journal) << "the parent lives on with its child";
    EXPECT_EQ(&child->Resolve<IObjectResolver>(), child.get());
}

TEST_F(ContainerTest, InterfaceOffersHandOutTheRightSubobjectAndHideTheClassUnlessOfferedAsSelf) {
    auto scope = BuildRoot([](ContainerBuilder& b) {
        b.RegisterSingleton<Store>();
        b.RegisterSingleton<Reporter>().As<IInitializable>().As<IDisposable>();
    });
    // IDisposable is Reporter's second base: a wrong cast would land on the wrong subobject.
    scope->Resolve<IDisposable>().Dispose();
    // Casting back from each base must lead to one and the same Reporter, which also shows that
    // two offers don't make two objects.
    EXPECT_EQ(dynamic_cast<Reporter*>(&scope->Resolve<IDisposable>()),
              dynamic_cast<Reporter*>(&scope->Resolve<IInitializable>()));
    EXPECT_EQ(journal.Lines.back(), "Reporter.Dispose");
    EXPECT_THROW(scope->Resolve<Reporter>(), std::runtime_error);
}

TEST_F(ContainerTest, ExplicitParameterReplacesTheResolvedObjectForThatConstructorOnly) {
    Store registered(journal, FixedClock());
    Store given(journal, FixedClock());
    auto scope = BuildRoot([&](ContainerBuilder& b) {
        b.RegisterInstance(registered);
        // The parameter is matched to the constructor's Store and belongs to this registration
        // alone: Dashboard, in the same scope, still gets the registered one.
        b.RegisterSingleton<Reporter>().WithParameter(given);
        b.RegisterSingleton<Dashboard>();
    });
    EXPECT_EQ(&scope->Resolve<Reporter>().TheStore, &given);
    EXPECT_EQ(&scope->Resolve<Dashboard>().TheStore, &registered);
}

TEST_F(ContainerTest, ConstructorParametersAreDeducedAndResolved) {
    Store store(journal, FixedClock());
    auto scope = BuildRoot([&](ContainerBuilder& b) {
        b.RegisterInstance(store);
        b.RegisterSingleton<Dashboard>();
        b.RegisterSingleton<Settings>();
    });
    Dashboard& dashboard = scope->Resolve<Dashboard>();
    EXPECT_EQ(&dashboard.TheClock, &scope->Resolve<Clock>());
    EXPECT_EQ(&dashboard.TheStore, &store);
    EXPECT_EQ(&dashboard.Resolver, scope.get());
    EXPECT_EQ(&dashboard.TheJournal, &journal);
    // Dashboard asks for the clock as Clock and as IClock, and the root offers one object under
    // both types.
    EXPECT_EQ(&dashboard.AnyClock, &scope->Resolve<IClock>());
    EXPECT_EQ(scope->Resolve<Settings>().Volume, 5);
}

TEST_F(ContainerTest, ConstructParametersAreDeducedByReferenceAndByPointer) {
    auto scope = BuildRoot([](ContainerBuilder& b) { b.RegisterSingleton<Store>(); });
    Widget widget;
    // The scope didn't make the widget; Inject only calls its Construct with resolved arguments.
    scope->Inject(widget);
    EXPECT_EQ(widget.TheClock, &scope->Resolve<IClock>());
    EXPECT_EQ(widget.TheStore, &scope->Resolve<Store>());
    EXPECT_EQ(widget.TheJournal, &journal);
    EXPECT_EQ(widget.Resolver, scope.get());
}

TEST_F(ContainerTest, MissingRegistrationNamesTheTypeAndWhoNeededIt) {
    World world;
    struct Case {
        const char* What;
        std::function<void()> Act;
        std::string Expected;
    };
    const std::string missingClock = "no registration for " + TypeName<IClock>() + ", needed by ";
    const Case cases[] = {
        {"a direct request", [] { ContainerBuilder().Build()->Resolve<IClock>(); },
         missingClock + "a Resolve call"},
        {"a constructor, asked through a child scope",
         [&] {
             ContainerBuilder parent;
             // With the journal supplied, the clock is all that Store lacks, so the message can't
             // be about anything else.
             parent.RegisterInstance(journal);
             parent.RegisterSingleton<Store>();
             // The missing clock is blamed on Store, whose constructor needed it, not on the
             // Resolve call that set things off in the child.
             ContainerBuilder().Build(parent.Build())->Resolve<Store>();
         },
         missingClock + TypeName<Store>()},
        {"a scene component's Construct at build",
         [&] {
             GameObject& hud = world.GetScene().CreatePending("Hud");
             ContainerBuilder builder;
             // A registered component is injected during Build, so the failure comes from there
             // without a Resolve call. The message adds the object's name, which tells apart
             // several components of one type.
             builder.RegisterComponent(hud.AddComponent<Probe>(journal, "probe"));
             builder.Build();
         },
         missingClock + TypeName<Probe>() + " on 'Hud'"},
        {"a plain object's Construct",
         [] {
             Widget widget;
             // The empty scope lacks the store and the journal as well; the message names the
             // clock, the first parameter of Construct.
             ContainerBuilder().Build()->Inject(widget);
         },
         missingClock + TypeName<Widget>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_THAT(c.Act, ThrowsMessage<std::runtime_error>(Eq(c.Expected)));
    }
}

struct Marker : Component {};

struct NeedsProbe {
    explicit NeedsProbe(Probe&) {}
};

// The scene may destroy the components a scope hands out; the scope then says so instead of handing
// out freed memory.
TEST_F(ContainerTest, DestroyedSceneComponentsAreRefusedByName) {
    World world;
    GameObject& hud = world.GetScene().CreateObject("Hud");
    Probe& probe = hud.AddComponent<Probe>(journal, "probe");
    Marker& marker = hud.AddComponent<Marker>();
    auto scope = BuildRoot([&](ContainerBuilder& b) {
        b.RegisterComponent(probe);
        // Registered as a plain instance and not as a component, yet its destruction has to be
        // noticed in the same way.
        b.RegisterInstance(marker);
        b.RegisterSingleton<NeedsProbe>();
    });
    // Resolving once while both are alive shows that an earlier success doesn't exempt later
    // requests from the check.
    EXPECT_EQ(&scope->Resolve<Probe>(), &probe);
    EXPECT_EQ(&scope->Resolve<Marker>(), &marker);

    world.GetScene().Destroy(hud);
    world.GetScene().FlushDestroyed();
    auto gone = [](const std::string& type, const std::string& requester) {
        return ThrowsMessage<std::runtime_error>(
            Eq("the " + type + " registered with this scope was destroyed, needed by " + requester));
    };
    EXPECT_THAT([&] { scope->Resolve<Probe>(); }, gone(TypeName<Probe>(), "a Resolve call"));
    EXPECT_THAT([&] { scope->Resolve<Marker>(); }, gone(TypeName<Marker>(), "a Resolve call"));
    // NeedsProbe was registered but not yet made, so its constructor first asks for the probe now
    // and is the one named as needing it.
    EXPECT_THAT([&] { scope->Resolve<NeedsProbe>(); }, gone(TypeName<Probe>(), TypeName<NeedsProbe>()));
    EXPECT_THAT([&] { ContainerBuilder().Build(scope)->Resolve<Probe>(); },
                gone(TypeName<Probe>(), "a Resolve call"));
}

TEST_F(ContainerTest, CircularDependencyNamesTheChainFromTheRequestedType) {
    ContainerBuilder builder;
    builder.RegisterSingleton<CycleA>();
    builder.RegisterSingleton<CycleB>();
    builder.RegisterSingleton<CycleC>();
    // Build accepts the cycle; it comes to light when one of the types is resolved.
    auto scope = builder.Build();
    const std::string a = TypeName<CycleA>(), b = TypeName<CycleB>(), c = TypeName<CycleC>();
    EXPECT_THAT([&] { scope->Resolve<CycleB>(); },
                ThrowsMessage<std::runtime_error>(
                    Eq("circular dependency: " + b + " -> " + a + " -> " + c + " -> " + b)));
    // The failed attempt left nothing half-built behind: asking from another entry gives that entry's chain.
    EXPECT_THAT([&] { scope->Resolve<CycleA>(); },
                ThrowsMessage<std::runtime_error>(
                    Eq("circular dependency: " + a + " -> " + c + " -> " + b + " -> " + a)));
}

TEST_F(ContainerTest, EntryPointIsCreatedAndInitialisedAtBuildAndDisposedWithTheScope) {
    auto scope = BuildRoot([](ContainerBuilder& b) {
        b.RegisterSingleton<Store>();
        b.RegisterEntryPoint<Reporter>();
    });
    // Dependencies come before what needs them: Reporter needs Store and Store needs the clock.
    // Initialize follows once Reporter is complete, all of it before Build returns.
    EXPECT_THAT(journal.Lines, ElementsAre("Clock", "Store", "Reporter", "Reporter.Initialize"));
    EXPECT_EQ(&scope->Resolve<Reporter>().TheStore, &scope->Resolve<Store>());
    journal.Lines.clear();
    scope.reset();
    // Newest first, so Reporter is disposed while the Store it refers to is still usable.
    EXPECT_THAT(journal.Lines, ElementsAre("Reporter.Dispose", "Store.Dispose"));
}

TEST_F(ContainerTest, ScopeDisposesOnlyWhatItCreatedNewestFirstAfterItsChildrenAreGone) {
    Tape instance(journal, "Instance");
    Tape component(journal, "Component");
    auto parent = BuildRoot([&](ContainerBuilder& b) {
        b.RegisterSingleton<Store>();
        b.RegisterInstance(instance);
        // Offered as IDisposable and still not disposed by the scope, since the scope didn't make
        // it; the same goes for the instance above.
        b.RegisterComponent(component).As<IDisposable>();
    });
    ContainerBuilder childBuilder;
    // Making Reporter in the child also makes the parent's Store. The two belong to different
    // scopes, so the order of disposal below spans both.
    childBuilder.RegisterEntryPoint<Reporter>();
    auto child = childBuilder.Build(parent);
    journal.Lines.clear();

    parent.reset();  // the child still needs it
    EXPECT_THAT(journal.Lines, IsEmpty());
    child.reset();
    EXPECT_THAT(journal.Lines, ElementsAre("Reporter.Dispose", "Store.Dispose"));
}

TEST_F(ContainerTest, FailingDisposeIsLoggedAndTheRestIsStillDisposed) {
    tb::test::LogCapture log;
    auto scope = BuildRoot([](ContainerBuilder& b) {
        b.RegisterSingleton<Store>();
        b.RegisterSingleton<Faulty>();
    });
    scope->Resolve<Store>();
    // Resolved after Store, so it is disposed before it. The Store.Dispose line then proves that
    // the exception didn't stop the rest.
    scope->Resolve<Faulty>();
    scope.reset();
    EXPECT_TRUE(log.Contains("disposing " + TypeName<Faulty>() + " failed: boom"));
    EXPECT_EQ(journal.Lines.back(), "Store.Dispose");
}

TEST_F(ContainerTest, OfferingOneTypeTwiceInOneScopeFailsTheBuild) {
    FixedClock other;
    // BuildRoot already offers its Clock as IClock, which makes this the second offer in one
    // scope. In a child scope the same registration is allowed and takes precedence over the
    // parent's.
    EXPECT_THROW(BuildRoot([&](ContainerBuilder& b) { b.RegisterInstance(other).As<IClock>(); }),
                 std::logic_error);
}

}  // namespace
}  // namespace tb::di::test
