// The game's event classes on the real bus: ids, payload and the firing patterns the game uses.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "flow/EventBulletAttack.h"
#include "flow/EventChallengeGame.h"
#include "flow/EventDeafultSpeed.h"
#include "flow/EventGameOver.h"
#include "flow/EventOnChairCountinue.h"
#include "flow/EventOpenResult.h"
#include "flow/EventReLife.h"
#include "flow/EventReStart.h"
#include "flow/EventRevive.h"
#include "flow/EventUnlockVehicleSuccess.h"
#include "flow/EventUpSpeed.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/LoadConfigSuccessEventArgs.h"
#include "platform/framework/OpenUIFormSuccessEventArgs.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"

namespace crash {
namespace {

// The pack expands to one EventId() call per class, in the order given, so the result has exactly
// one entry for each class named.
template <class... Events>
std::vector<int> IdsOf() {
  return {Events::EventId()...};
}

TEST(GameEventsTest, EveryEventClassHasAnIdOfItsOwnAmongGameAndFrameworkEvents) {
  const std::vector<int> ids =
      IdsOf<EventReStart, EventOpenResult, EventReLife, EventRevive, EventUnlockVehicleSuccess, EventChallengeGame,
            EventUpSpeed, EventDeafultSpeed, EventGameOver, EventOnChairCountinue, EventBulletAttack,
            LoadConfigSuccessEventArgs, OpenUIFormSuccessEventArgs, ShowEntitySuccessEventArgs>();
  // A set drops duplicates. The fourteen classes must give fourteen entries; two classes sharing
  // an id would leave thirteen.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());

  // Subscribers register with the static EventId(), while handlers read Id() through the base
  // class. Both must give the same number, or an event would be delivered under one id and report
  // another.
  Pooled<EventBulletAttack> e = ReferencePool::Acquire<EventBulletAttack>();
  EXPECT_EQ(static_cast<const GameEventArgs&>(*e).Id(), EventBulletAttack::EventId());
}

/// The listeners of a small scene of the game, reduced to what they hear.
class Journal {
 public:
  // The name is looked up from the id and not from the object's type, so the journal also shows
  // that the id is tied to the right class name.
  void OnAny(EventSender, const GameEventArgs& e) { Heard.push_back(EventClassName(e.Id())); }
  // An event of another class is noted as "ignored" instead of being dropped, so a wrong delivery
  // shows up when the journal is compared.
  void OnUnlock(EventSender, const GameEventArgs& e) {
    // As every payload handler does: make sure of the class first.
    const auto* unlock = dynamic_cast<const EventUnlockVehicleSuccess*>(&e);
    Heard.push_back(unlock ? "unlock " + unlock->m_vehivleName : "ignored");
  }
  std::vector<std::string> Heard;
};

class GameEventsBusTest : public ::testing::Test {
 protected:
  EventBus m_Bus;
  Journal m_Journal;
};

TEST_F(GameEventsBusTest, APooledUnlockEventKeepsItsLastNameUntilTheNextFill) {
  m_Bus.Subscribe(EventUnlockVehicleSuccess::EventId(), EventHandler(&m_Journal, &Journal::OnUnlock));

  Pooled<EventUnlockVehicleSuccess> first = ReferencePool::Acquire<EventUnlockVehicleSuccess>();
  // Kept for its address alone. Fire takes ownership of the pooled event, so this pointer must not
  // be used to reach the event afterwards.
  const EventUnlockVehicleSuccess* instance = first.get();
  first->Fill("Bike");
  m_Bus.Fire(this, std::move(first));
  // Fire has merely queued the event. Update delivers it and lets it go back to the pool, which is
  // what makes the next Acquire return the same instance.
  m_Bus.Update();

  Pooled<EventUnlockVehicleSuccess> again = ReferencePool::Acquire<EventUnlockVehicleSuccess>();
  ASSERT_EQ(again.get(), instance);
  // Going through the pool does not reset the name. Code that fires this event without calling
  // Fill first would send the previous vehicle's name, here "Bike".
  EXPECT_EQ(again->m_vehivleName, "Bike");
  again->Fill("MotorBike");
  m_Bus.FireNow(this, std::move(again));

  EXPECT_EQ(m_Journal.Heard, (std::vector<std::string>{"unlock Bike", "unlock MotorBike"}));
}

TEST_F(GameEventsBusTest, AReviveRewardRevivesAtOnceAndTheReLifeAndUnlockFollowInTheNextUpdate) {
  // The lose form hears the revive inside the native layer's call and queues the re-life.
  struct LoseForm {
    EventBus& Bus;
    Journal& Heard;
    // This runs inside FireNow, before the caller gets control back. Fire puts the re-life in the
    // queue at that moment, which places it ahead of whatever the caller queues next.
    void OnRevive(EventSender, const GameEventArgs&) {
      Heard.Heard.push_back("lose form: revive");
      Bus.Fire(this, ReferencePool::Acquire<EventReLife>());
    }
  } loseForm{m_Bus, m_Journal};
  m_Bus.Subscribe(EventRevive::EventId(), EventHandler(&loseForm, &LoseForm::OnRevive));
  m_Bus.Subscribe(EventReLife::EventId(), EventHandler(&m_Journal, &Journal::OnAny));
  m_Bus.Subscribe(EventUnlockVehicleSuccess::EventId(), EventHandler(&m_Journal, &Journal::OnUnlock));

  // The reward receiver for "Revive".
  m_Bus.FireNow(this, ReferencePool::Acquire<EventRevive>());
  Pooled<EventUnlockVehicleSuccess> unlock = ReferencePool::Acquire<EventUnlockVehicleSuccess>();
  unlock->Fill("Revive");
  m_Bus.Fire(this, std::move(unlock));
  // Two events are waiting by now, but the revive is the one sent with FireNow, so nothing else
  // has been heard.
  EXPECT_EQ(m_Journal.Heard, (std::vector<std::string>{"lose form: revive"}));

  m_Bus.Update();
  // The queue keeps its order: the re-life was queued during the FireNow call and the unlock after
  // it returned, so they arrive in that order within a single Update.
  EXPECT_EQ(m_Journal.Heard, (std::vector<std::string>{"lose form: revive", "EventReLife", "unlock Revive"}));
}

TEST_F(GameEventsBusTest, TwoHitsInOneFrameReachEveryListenerTwice) {
  Journal other;
  m_Bus.Subscribe(EventBulletAttack::EventId(), EventHandler(&m_Journal, &Journal::OnAny));
  m_Bus.Subscribe(EventBulletAttack::EventId(), EventHandler(&other, &Journal::OnAny));
  m_Bus.FireNow(this, ReferencePool::Acquire<EventBulletAttack>());  // a mine
  m_Bus.FireNow(this, ReferencePool::Acquire<EventBulletAttack>());  // a blade
  // Equal events are not merged, even when they come without an Update between them: two hits for
  // two listeners make four calls, two in each journal.
  EXPECT_EQ(m_Journal.Heard.size(), 2u);
  EXPECT_EQ(other.Heard.size(), 2u);
}

TEST_F(GameEventsBusTest, EventsWithoutListenersChangeNothing) {
  // No car for EventDeafultSpeed, no lose form for EventRevive.
  m_Bus.Subscribe(EventGameOver::EventId(), EventHandler(&m_Journal, &Journal::OnAny));
  m_Bus.FireNow(this, ReferencePool::Acquire<EventDeafultSpeed>());
  m_Bus.FireNow(this, ReferencePool::Acquire<EventRevive>());
  EXPECT_TRUE(m_Journal.Heard.empty());
  // Using counts the instances that are out of the pool. Zero shows that an event nobody listens
  // to is still given back.
  EXPECT_EQ(ReferencePool::Info<EventRevive>().Using, 0);
}

}  // namespace
}  // namespace crash
