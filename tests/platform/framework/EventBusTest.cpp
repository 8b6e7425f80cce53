/*
 * Drives the event bus with two listeners that write what they hear into one shared journal, so a
 * test can compare delivery order as a plain list of strings. Events are taken from the reference
 * pool and given to the bus either queued with Fire or dispatched at once with FireNow; a queued
 * event reaches its handlers only when Update() runs. The tests pin down ordering, calls back into
 * the bus from inside a handler, what makes two handlers equal, and the return of event objects to
 * their pool.
 */
#include "platform/framework/EventBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace crash {
namespace {

// The value tells two firings apart in the journal: Ping(2) heard by listener a is recorded as
// "a:PingEvent:2".
struct PingEvent final : GameEventArgsOf<PingEvent> {
  int Value = 0;
  void Clear() override { Value = 0; }
};
struct PongEvent final : GameEventArgsOf<PongEvent> {
  void Clear() override {}
};
// Only for the pool test, so its counters are not shared with other tests.
struct CountedEvent final : GameEventArgsOf<CountedEvent> {
  void Clear() override {}
};

// The caller owns the returned event until it is passed on into Fire or FireNow.
Pooled<PingEvent> Ping(int value) {
  Pooled<PingEvent> e = ReferencePool::Acquire<PingEvent>();
  e->Value = value;
  return e;
}

/// Records what it hears as "<name>:<class>[:<value>]" into a shared journal, then runs an
/// optional reaction (firing, subscribing ...) to exercise re-entrancy.
class Listener {
 public:
  Listener(std::string name, std::vector<std::string>& journal) : m_Name(std::move(name)), m_Journal(journal) {}

  void OnEvent(EventSender, const GameEventArgs& e) {
    std::string entry = m_Name + ":" + EventClassName(e.Id());
    // Only PingEvent carries a value. For another class the cast gives null and the entry ends
    // after the class name, as in "a:PongEvent".
    if (const auto* ping = dynamic_cast<const PingEvent*>(&e)) entry += ":" + std::to_string(ping->Value);
    m_Journal.push_back(entry);
    // Runs after the entry is written, so whatever a nested FireNow records comes later in the
    // journal. An unset reaction is skipped.
    if (Reaction) Reaction(e);
  }
  // Has the same signature as OnEvent, so a handler for it differs from Handler() in the method
  // alone.
  void OnOther(EventSender, const GameEventArgs&) { m_Journal.push_back(m_Name + ":other"); }

  // Builds a new handler on each call. Unsubscribe can be given a fresh one because handlers
  // compare by object and method.
  EventHandler Handler() { return EventHandler(this, &Listener::OnEvent); }

  std::function<void(const GameEventArgs&)> Reaction;

 private:
  std::string m_Name;
  // Held by reference so that several listeners interleave their entries in one sequence; the
  // vector must outlive them.
  std::vector<std::string>& m_Journal;
};

class EventBusTest : public ::testing::Test {
 protected:
  EventBus m_Bus;
  // Declared before the listeners, which keep a reference to it, so it is destroyed after them.
  std::vector<std::string> m_Journal;
  Listener m_A{"a", m_Journal};
  Listener m_B{"b", m_Journal};
  LogCapture m_Log;
};

TEST_F(EventBusTest, QueuedEventsWaitForUpdateAndArriveInFiringOrderAfterImmediateOnes) {
  m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler());
  m_Bus.Subscribe(PongEvent::EventId(), m_A.Handler());

  m_Bus.Fire(this, Ping(1));
  // Fired between the two queued pings, yet it is the only entry in the journal until Update()
  // runs.
  m_Bus.FireNow(this, ReferencePool::Acquire<PongEvent>());
  m_Bus.Fire(this, Ping(2));
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"a:PongEvent"}));
  EXPECT_EQ(m_Bus.QueuedCount(), 2u);

  m_Bus.Update();
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"a:PongEvent", "a:PingEvent:1", "a:PingEvent:2"}));
  EXPECT_EQ(m_Bus.QueuedCount(), 0u);
}

TEST_F(EventBusTest, HandlersOfOneEventRunInSubscriptionOrder) {
  // b subscribes first on purpose: sorting by name or by member order would put a first and fail
  // the check below.
  m_Bus.Subscribe(PingEvent::EventId(), m_B.Handler());
  m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler());
  m_Bus.FireNow(this, Ping(7));
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"b:PingEvent:7", "a:PingEvent:7"}));
}

TEST_F(EventBusTest, AnEventQueuedByAnImmediateHandlerIsDispatchedAtTheNextUpdate) {
  // The revive pattern: an immediate event's handler queues a follow-up.
  m_A.Reaction = [&](const GameEventArgs& e) {
    // The bus is still dispatching the PongEvent here, so Fire has to accept an event in the
    // middle of a dispatch.
    if (e.Id() == PongEvent::EventId()) m_Bus.Fire(this, Ping(3));
  };
  m_Bus.Subscribe(PongEvent::EventId(), m_A.Handler());
  m_Bus.Subscribe(PingEvent::EventId(), m_B.Handler());

  m_Bus.FireNow(this, ReferencePool::Acquire<PongEvent>());
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"a:PongEvent"}));
  EXPECT_EQ(m_Bus.QueuedCount(), 1u);

  m_Bus.Update();
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"a:PongEvent", "b:PingEvent:3"}));
}

TEST_F(EventBusTest, AnEventQueuedDuringUpdateWaitsForTheFollowingUpdate) {
  // A handler that re-fires its own event must not keep one Update() busy for ever.
  m_A.Reaction = [&](const GameEventArgs& e) {
    // The static_cast holds because m_A is subscribed to PingEvent alone in this test.
    const int value = static_cast<const PingEvent&>(e).Value;
    // 1 queues 2, 2 queues 3, and 3 queues nothing, so the chain ends after three updates.
    if (value < 3) m_Bus.Fire(this, Ping(value + 1));
  };
  m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler());
  m_Bus.Fire(this, Ping(1));

  m_Bus.Update();
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"a:PingEvent:1"}));
  m_Bus.Update();
  m_Bus.Update();
  // The chain has ended by now, so this fourth Update() must add nothing to the journal.
  m_Bus.Update();
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"a:PingEvent:1", "a:PingEvent:2", "a:PingEvent:3"}));
}

TEST_F(EventBusTest, FireNowInsideAHandlerRunsNestedBeforeTheOuterHandlerGoesOn) {
  m_A.Reaction = [&](const GameEventArgs& e) {
    if (e.Id() != PingEvent::EventId()) return;
    // b's PongEvent entry must be in the journal by the time this call returns; the marker pushed
    // next shows it.
    m_Bus.FireNow(this, ReferencePool::Acquire<PongEvent>());
    m_Journal.push_back("a:after nested");
  };
  m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler());
  m_Bus.Subscribe(PingEvent::EventId(), m_B.Handler());
  m_Bus.Subscribe(PongEvent::EventId(), m_B.Handler());

  // Queued rather than immediate, so that the nested FireNow runs inside the dispatch made by
  // Update().
  m_Bus.Fire(this, Ping(5));
  m_Bus.Update();
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"a:PingEvent:5", "b:PongEvent", "a:after nested", "b:PingEvent:5"}));
}

TEST_F(EventBusTest, ASecondSubscriptionOfTheSameHandlerIsRefusedWithAnError) {
  EXPECT_TRUE(m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler()));
  EXPECT_FALSE(m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler()));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "already subscribed to PingEvent"));
  EXPECT_EQ(m_Bus.HandlerCount(PingEvent::EventId()), 1);

  m_Bus.FireNow(this, Ping(1));
  // One entry and not two: the refused subscription must not lead to a second call.
  EXPECT_EQ(m_Journal.size(), 1u);
}

TEST_F(EventBusTest, UnsubscribingAHandlerThatIsNotSubscribedIsRefusedWithAnError) {
  m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler());
  struct Case {
    const char* What;
    int Id;
    EventHandler Handler;
  };
  // The cases change the object, the id and the method in turn, while the other two parts match
  // the real subscription. A bus that ignored one of the three parts would accept the matching
  // case.
  const Case cases[] = {
      {"never subscribed", PingEvent::EventId(), m_B.Handler()},
      {"subscribed to another id", PongEvent::EventId(), m_A.Handler()},
      {"another method of the subscribed object", PingEvent::EventId(), EventHandler(&m_A, &Listener::OnOther)},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that an error logged by the previous one cannot satisfy the check.
    m_Log.Clear();
    EXPECT_FALSE(m_Bus.Unsubscribe(c.Id, c.Handler)) << c.What;
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "not subscribed")) << c.What;
  }
  // The refused calls must leave the one real subscription in place.
  EXPECT_TRUE(m_Bus.IsSubscribed(PingEvent::EventId(), m_A.Handler()));

  EXPECT_TRUE(m_Bus.Unsubscribe(PingEvent::EventId(), m_A.Handler()));
  EXPECT_FALSE(m_Bus.Unsubscribe(PingEvent::EventId(), m_A.Handler()));
  m_Bus.FireNow(this, Ping(1));
  EXPECT_TRUE(m_Journal.empty());
}

TEST_F(EventBusTest, AHandlerRebuiltFromTheSameObjectAndMethodIsTheSameHandler) {
  Listener other("other", m_Journal);
  EXPECT_EQ(EventHandler(&m_A, &Listener::OnEvent), m_A.Handler());
  // Each inequality changes one half of the pair: first the object, then the method.
  EXPECT_FALSE(EventHandler(&m_A, &Listener::OnEvent) == EventHandler(&other, &Listener::OnEvent));
  EXPECT_FALSE(EventHandler(&m_A, &Listener::OnEvent) == EventHandler(&m_A, &Listener::OnOther));
}

TEST_F(EventBusTest, AHandlerOfABaseClassMethodIsTheSameFromABaseOrDerivedPointer) {
  struct Base {
    virtual ~Base() = default;
    virtual void On(EventSender, const GameEventArgs&) {}
    int BaseData = 0;
  };
  struct Other {
    virtual ~Other() = default;
    int OtherData = 0;
  };
  // Base is not the first base, so a Derived* and its Base* differ as addresses.
  struct Derived : Other, Base {
    void On(EventSender, const GameEventArgs&) override { ++Calls; }
    int Calls = 0;
  } derived;
  // Subscribed through a Derived pointer, then offered again through a Base pointer. Comparing the
  // addresses as passed would see two objects and accept the second, which would make Calls 2.
  ASSERT_TRUE(m_Bus.Subscribe(PongEvent::EventId(), EventHandler(&derived, &Base::On)));
  EXPECT_FALSE(m_Bus.Subscribe(PongEvent::EventId(), EventHandler(static_cast<Base*>(&derived), &Base::On)));
  m_Bus.FireNow(this, ReferencePool::Acquire<PongEvent>());
  EXPECT_EQ(derived.Calls, 1);  // virtual dispatch reaches the override
  EXPECT_TRUE(m_Bus.Unsubscribe(PongEvent::EventId(), EventHandler(static_cast<Base*>(&derived), &Base::On)));
}

TEST_F(EventBusTest, FiringWithoutSubscribersDoesNothingAndStillReturnsTheEvent) {
  m_Bus.FireNow(this, ReferencePool::Acquire<PongEvent>());
  m_Bus.Fire(this, ReferencePool::Acquire<PongEvent>());
  m_Bus.Update();
  // Having no subscriber is a normal case, so neither the immediate nor the queued path may log
  // anything.
  EXPECT_TRUE(m_Log.Entries().empty());
  EXPECT_EQ(ReferencePool::Info<PongEvent>().Using, 0);
}

TEST_F(EventBusTest, TheEventObjectReturnsToItsPoolAfterTheLastHandlerAndIsReused) {
  std::vector<int> usingDuringDispatch;
  // Samples the pool while a handler runs, when the event must still count as in use.
  m_A.Reaction = [&](const GameEventArgs&) { usingDuringDispatch.push_back(ReferencePool::Info<CountedEvent>().Using); };
  m_Bus.Subscribe(CountedEvent::EventId(), m_A.Handler());
  m_Bus.Subscribe(CountedEvent::EventId(), m_B.Handler());

  Pooled<CountedEvent> e = ReferencePool::Acquire<CountedEvent>();
  // Kept for comparison only, because ownership moves into the bus on the next line.
  const CountedEvent* first = e.get();
  m_Bus.Fire(this, std::move(e));
  EXPECT_EQ(ReferencePool::Info<CountedEvent>().Using, 1);  // held by the queue
  m_Bus.Update();
  EXPECT_EQ(ReferencePool::Info<CountedEvent>().Using, 0);
  EXPECT_EQ(ReferencePool::Info<CountedEvent>().Unused, 1);

  Pooled<CountedEvent> again = ReferencePool::Acquire<CountedEvent>();
  // The same address shows that the pool handed out the stored object and did not create a second
  // one.
  EXPECT_EQ(again.get(), first);
  m_Bus.FireNow(this, std::move(again));
  EXPECT_EQ(ReferencePool::Info<CountedEvent>().Using, 0);
  EXPECT_EQ(ReferencePool::Info<CountedEvent>().Created, 1);
  // One sample for the queued dispatch and one for the immediate one, each finding a single event
  // in use.
  EXPECT_EQ(usingDuringDispatch, (std::vector<int>{1, 1}));
}

TEST_F(EventBusTest, AHandlerRemovedDuringADispatchIsNotCalledAgainEvenForThatEvent) {
  // At the first ping b is still waiting for its turn when a removes it. At the second b is
  // already gone, and the result of the refused call is ignored.
  m_A.Reaction = [&](const GameEventArgs&) { m_Bus.Unsubscribe(PingEvent::EventId(), m_B.Handler()); };
  m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler());
  m_Bus.Subscribe(PingEvent::EventId(), m_B.Handler());

  m_Bus.FireNow(this, Ping(1));
  m_Bus.FireNow(this, Ping(2));
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"a:PingEvent:1", "a:PingEvent:2"}));
  EXPECT_EQ(m_Bus.HandlerCount(PingEvent::EventId()), 1);
}

TEST_F(EventBusTest, AHandlerMayUnsubscribeItselfAndSubscribeAgainDuringADispatch) {
  int calls = 0;
  m_A.Reaction = [&](const GameEventArgs&) {
    ++calls;
    // The removal must count at once, or the Subscribe on the next line would be refused as a
    // duplicate.
    EXPECT_TRUE(m_Bus.Unsubscribe(PingEvent::EventId(), m_A.Handler()));
    EXPECT_TRUE(m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler()));
  };
  m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler());
  m_Bus.FireNow(this, Ping(1));
  m_Bus.FireNow(this, Ping(2));
  // One call for each ping: the renewed subscription must not hear the event that is still being
  // dispatched.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(m_Bus.HandlerCount(PingEvent::EventId()), 1);
}

TEST_F(EventBusTest, AHandlerAddedDuringADispatchHearsTheNextEventOnly) {
  m_A.Reaction = [&](const GameEventArgs&) {
    // Without the check the second ping would try to subscribe b again and be refused with an
    // error.
    if (!m_Bus.IsSubscribed(PingEvent::EventId(), m_B.Handler())) m_Bus.Subscribe(PingEvent::EventId(), m_B.Handler());
  };
  m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler());
  m_Bus.FireNow(this, Ping(1));
  m_Bus.FireNow(this, Ping(2));
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"a:PingEvent:1", "a:PingEvent:2", "b:PingEvent:2"}));
}

TEST_F(EventBusTest, ShutdownFromAHandlerEndsDeliveryAndDropsTheQueue) {
  // Runs while b has yet to hear the first ping and the second ping is still queued, so both must
  // be dropped.
  m_A.Reaction = [&](const GameEventArgs&) { m_Bus.Shutdown(); };
  m_Bus.Subscribe(PingEvent::EventId(), m_A.Handler());
  m_Bus.Subscribe(PingEvent::EventId(), m_B.Handler());
  m_Bus.Fire(this, Ping(1));
  m_Bus.Fire(this, Ping(2));
  m_Bus.Update();
  // Would deliver the second ping if it had survived the shutdown.
  m_Bus.Update();
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"a:PingEvent:1"}));
  EXPECT_EQ(m_Bus.HandlerCount(PingEvent::EventId()), 0);
  // Covers both the event being dispatched at the shutdown and the one dropped from the queue.
  EXPECT_EQ(ReferencePool::Info<PingEvent>().Using, 0);
}

TEST_F(EventBusTest, AFreeFunctionHandlerIsCalledAndCanBeUnsubscribed) {
  static int s_Calls = 0;
  // The unary plus turns the lambda into a plain function pointer. That needs an empty capture
  // list, which is why the counter is static.
  const EventHandler handler(+[](EventSender, const GameEventArgs&) { ++s_Calls; });
  m_Bus.Subscribe(PongEvent::EventId(), handler);
  m_Bus.FireNow(this, ReferencePool::Acquire<PongEvent>());
  EXPECT_TRUE(m_Bus.Unsubscribe(PongEvent::EventId(), handler));
  m_Bus.FireNow(this, ReferencePool::Acquire<PongEvent>());
  EXPECT_EQ(s_Calls, 1);
}

TEST_F(EventBusTest, TheSenderIsPassedThrough) {
  EventSender seen = nullptr;
  struct Probe {
    EventSender* Seen;
    void On(EventSender sender, const GameEventArgs&) { *Seen = sender; }
  } probe{&seen};
  m_Bus.Subscribe(PongEvent::EventId(), EventHandler(&probe, &Probe::On));
  // Only the address matters: the sender travels as a pointer and is compared by identity.
  const int sender = 0;
  m_Bus.FireNow(&sender, ReferencePool::Acquire<PongEvent>());
  EXPECT_EQ(seen, &sender);
}

}  // namespace
}  // namespace crash
