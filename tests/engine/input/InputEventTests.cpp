#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/input/InputEvent.h"

using testing::ElementsAre;

namespace tb::input {
namespace {

TEST(InputEvent, HandlersRunInSubscriptionOrderUntilUnsubscribed) {
    InputEvent<int> event;
    std::vector<std::string> calls;
    auto first = event.Subscribe([&](int v) { calls.push_back("first " + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    EXPECT_EQ(event.Subscribe(nullptr), 0u);
    event.Invoke(1);
    EXPECT_TRUE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(0));
    event.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1", "second 2"));
}

TEST(InputEvent, HandlersMayChangeTheListWhileItIsRaised) {
    InputEvent<> event;
    std::vector<std::string> calls;
    InputEvent<>::Token victim = 0;
    event.Subscribe([&] {
        calls.push_back("remover");
        event.Unsubscribe(victim);
        // Enough new handlers to make the list grow while this one runs.
        for (int i = 0; i < 16; ++i) event.Subscribe([&] { calls.push_back("late"); });
    });
    victim = event.Subscribe([&] { calls.push_back("victim"); });
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("remover"));
    calls.clear();
    event.Invoke();
    // The remover, then the 16 added by the first raise; the 16 added by this one wait for the next.
    EXPECT_EQ(calls.size(), 17u);
    EXPECT_EQ(calls.front(), "remover");
}

}  // namespace
}  // namespace tb::input
