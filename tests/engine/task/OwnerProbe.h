#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/task/OperationCanceled.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"

namespace tb::task::test {

// A component that notes in a journal when its memory goes. The tasks below read it from their locals'
// destructors and their catch blocks, so any of them running after the free shows in the journal's order
// and, under AddressSanitizer, as a use after free.
struct Watched : Component {
    Watched(std::vector<std::string>& journal, std::string label) : Journal(journal), Label(std::move(label)) {}
    ~Watched() override { Journal.push_back(Label + " freed"); }
    void Note(const std::string& what) { Journal.push_back(Label + ": " + what); }

    std::vector<std::string>& Journal;
    std::string Label;
};

// Notes "<what> released" on its owner when the frame that holds it goes.
struct Guard {
    Guard(Watched& owner, std::string what) : Owner(owner), What(std::move(what)) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { Owner.Note(What + " released"); }

    Watched& Owner;
    std::string What;
};

inline Task<> InnerWait(Watched& owner) {
    Guard guard(owner, "inner");
    try {
        co_await Delay(100);
    } catch (const OperationCanceled&) {
        owner.Note("cancellation caught");
        throw;
    }
}

// The work of a component, as its member coroutines would do it: a long wait one task down, a guard in
// each frame, and a line after the wait.
inline Task<> GuardedWork(Watched& owner) {
    Guard guard(owner, "outer");
    co_await InnerWait(owner);
    owner.Note("went on");
}

}  // namespace tb::task::test
