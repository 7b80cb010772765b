#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/IObjectResolver.h"

namespace tb::di::test {

// Where the test services note what happens to them, in order.
struct Journal {
    std::vector<std::string> Lines;
    void Add(std::string line) { Lines.push_back(std::move(line)); }
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};

class Clock : public IClock {
public:
    explicit Clock(Journal& journal) { journal.Add("Clock"); }
    int Now() const override { return 7; }
};

// Disposable, with its dependencies resolved through its constructor.
class Store : public IDisposable {
public:
    Store(Journal& journal, const IClock& clock) : Time(clock.Now()), _journal(journal) {
        journal.Add("Store");
    }
    void Dispose() override { _journal.Add("Store.Dispose"); }

    int Time;

private:
    Journal& _journal;
};

// An entry point in the way the game writes them.
class Reporter : public IInitializable, public IDisposable {
public:
    Reporter(Journal& journal, Store& store) : TheStore(store), _journal(journal) { journal.Add("Reporter"); }
    void Initialize() override { _journal.Add("Reporter.Initialize"); }
    void Dispose() override { _journal.Add("Reporter.Dispose"); }

    Store& TheStore;

private:
    Journal& _journal;
};

// A component that notes its Construct and its Awake, and keeps the resolver it was injected with.
class Probe : public Component {
public:
    Probe(Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}

    void Construct(IClock& clock, IObjectResolver& resolver) {
        _journal.Add(_tag + ".Construct");
        Time = clock.Now();
        Resolver = &resolver;
    }
    void Awake() override { _journal.Add(_tag + ".Awake"); }

    int Time = 0;
    IObjectResolver* Resolver = nullptr;

private:
    Journal& _journal;
    std::string _tag;
};

}  // namespace tb::di::test
