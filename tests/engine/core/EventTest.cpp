/*
 * Checks how long a handler stays attached to an Event. connect() returns a Connection that owns
 * the subscription, and resetting, replacing or destroying it detaches the handler. The tests
 * attach small counting lambdas, raise the event and look at the counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"

namespace {

using hs::Connection;
using hs::Event;

TEST(ConnectionTest, ASubscriptionLastsAsLongAsItsConnection) {
  Event<int> event;
  std::vector<int> seen;
  {
    Connection c = event.connect([&](int v) { seen.push_back(v); });
    event.raise(1);
    EXPECT_TRUE(c.connected());
  }
  event.raise(2);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_FALSE(event.hasSubscribers());
}

TEST(ConnectionTest, ResetEndsOnlyItsOwnSubscription) {
  Event<> event;
  int first = 0, second = 0;
  Connection a = event.connect([&] { ++first; });
  Connection b = event.connect([&] { ++second; });
  a.reset();
  a.reset();  // a second reset ends nothing more
  event.raise();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(a.connected());
}

TEST(ConnectionTest, AssigningANewConnectionEndsTheOldOne) {
  Event<> event;
  int old = 0, fresh = 0;
  Connection c = event.connect([&] { ++old; });
  // The new subscription exists before the assignment ends the old one, and the count of 1 below
  // shows that the old one did not linger.
  c = event.connect([&] { ++fresh; });
  event.raise();
  EXPECT_EQ(old, 0);
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(event.subscriberCount(), 1u);
}

TEST(ConnectionTest, AMovedConnectionKeepsTheSubscriptionOnce) {
  Event<> event;
  int calls = 0;
  std::optional<Connection> moved;
  {
    Connection c = event.connect([&] { ++calls; });
    // The block then destroys the emptied c, which must not end the subscription that moved now
    // holds.
    moved.emplace(std::move(c));
    EXPECT_FALSE(c.connected());
  }
  event.raise();
  EXPECT_EQ(calls, 1);
  moved.reset();
  event.raise();
  EXPECT_EQ(calls, 1);
}

TEST(ConnectionTest, AConnectionMayOutliveItsEvent) {
  Connection c;
  {
    Event<> event;
    c = event.connect([] {});
  }
  c.reset();  // the event is gone: nothing to end, nothing touched
  EXPECT_FALSE(c.connected());
}

TEST(ConnectionTest, AHandlerMayEndItsOwnSubscriptionWhileRaised) {
  Event<> event;
  int calls = 0;
  // Declared before connect() because the lambda captures it by reference. The reset inside ends
  // the subscription of the very handler that is running, so the second raise finds nobody.
  Connection c;
  c = event.connect([&] {
    ++calls;
    c.reset();
  });
  event.raise();
  event.raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
