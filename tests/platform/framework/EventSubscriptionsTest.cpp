/*
 * Checks a set of subscriptions that undoes on Clear() or destruction what was added through it.
 * The tests read the bus's handler counts and the captured log, where an unsubscribe too many
 * would show up as an error. They also let the bus shut down or disappear before the set does.
 */
#include "platform/framework/EventSubscriptions.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Log.h"

namespace crash {
namespace {

struct TickEvent final : GameEventArgsOf<TickEvent> {
  void Clear() override {}
};
struct TockEvent final : GameEventArgsOf<TockEvent> {
  void Clear() override {}
};

struct Counter {
  int Heard = 0;
  void OnEvent(EventSender, const GameEventArgs&) { ++Heard; }
};

// Looks at the level alone, so messages of other levels do not fail a test.
bool AnyError(const LogCapture& log) {
  for (const LogEntry& entry : log.Entries())
    if (entry.Level == LogLevel::Error) return true;
  return false;
}

TEST(EventSubscriptions, ClearingOrDestroyingTheSetUnsubscribesEverythingItHolds) {
  // The same scenario runs twice, first with Clear() and then with destruction.
  for (const bool destroy : {false, true}) {
    LogCapture log;
    EventBus bus;
    Counter counter;
    // Held by pointer so that the set can be destroyed while the bus and the counter still live.
    auto set = std::make_unique<EventSubscriptions>();
    EXPECT_TRUE(set->Add(bus, TickEvent::EventId(), EventHandler(&counter, &Counter::OnEvent)));
    EXPECT_TRUE(set->Add(bus, TockEvent::EventId(), EventHandler(&counter, &Counter::OnEvent)));
    bus.FireNow(nullptr, ReferencePool::Acquire<TickEvent>());
    bus.FireNow(nullptr, ReferencePool::Acquire<TockEvent>());
    EXPECT_EQ(counter.Heard, 2);

    if (destroy) {
      set.reset();
    } else {
      set->Clear();
      EXPECT_TRUE(set->Empty());
    }
    EXPECT_EQ(bus.HandlerCount(TickEvent::EventId()), 0) << destroy;
    EXPECT_EQ(bus.HandlerCount(TockEvent::EventId()), 0) << destroy;
    bus.FireNow(nullptr, ReferencePool::Acquire<TickEvent>());
    EXPECT_EQ(counter.Heard, 2) << destroy;
    EXPECT_FALSE(AnyError(log)) << destroy;
  }
}

TEST(EventSubscriptions, ASubscriptionTheBusRefusesIsNotKeptSoTheFirstIsUndoneOnce) {
  LogCapture log;
  EventBus bus;
  Counter counter;
  EventSubscriptions set;
  EXPECT_TRUE(set.Add(bus, TickEvent::EventId(), EventHandler(&counter, &Counter::OnEvent)));
  EXPECT_FALSE(set.Add(bus, TickEvent::EventId(), EventHandler(&counter, &Counter::OnEvent)));
  // Drops the error logged for the refused Add, so that the last check sees only what Clear()
  // logs.
  log.Clear();
  set.Clear();
  EXPECT_EQ(bus.HandlerCount(TickEvent::EventId()), 0);
  EXPECT_FALSE(AnyError(log)) << "no second unsubscribe";
}

TEST(EventSubscriptions, ABusShutDownOrDestroyedFirstIsLeftAlone) {
  LogCapture log;
  Counter counter;
  EventSubscriptions afterShutdown, afterDestruction;
  EventBus kept;
  afterShutdown.Add(kept, TickEvent::EventId(), EventHandler(&counter, &Counter::OnEvent));
  kept.Shutdown();
  // The shutdown has already removed the handler, so an unsubscribe sent now would be refused with
  // an error.
  afterShutdown.Clear();
  {
    EventBus gone;
    afterDestruction.Add(gone, TickEvent::EventId(), EventHandler(&counter, &Counter::OnEvent));
  }
  afterDestruction.Clear();  // the bus's memory is gone: touching it would be caught by the sanitizers
  EXPECT_TRUE(afterDestruction.Empty());
  EXPECT_FALSE(AnyError(log));
}

}  // namespace
}  // namespace crash
