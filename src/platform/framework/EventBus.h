#pragma once
// The event bus: parts of the game talk through it instead of calling their listeners.
// Main thread only.
//
// - Subscribe / Unsubscribe: by event id and handler identity. A second subscription of the same
//   handler to one id, and the removal of a handler that is not subscribed, are refused with an
//   error in the log.
// - Fire: queues the event; Update() dispatches what was queued before it started, in the order
//   fired. Events fired while Update() dispatches wait for the next Update(), so a handler that
//   fires its own event cannot stall a frame.
// - FireNow: dispatches before it returns, inside the caller; it may be called from a handler.
// - Handlers may subscribe, unsubscribe, Fire and FireNow during a dispatch. A handler removed
//   during a dispatch is not called again, not even for the event being dispatched; a handler
//   added during a dispatch hears the next event, not the current one.
// - The event object goes back to its ReferencePool after its last handler has run.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/framework/EventHandler.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/ReferencePool.h"

namespace crash {

class EventBus {
 public:
  EventBus() = default;
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  /// False (and an error logged) when the handler is already subscribed to that id.
  bool Subscribe(int id, const EventHandler& handler);
  /// False (and an error logged) when the handler is not subscribed to that id.
  bool Unsubscribe(int id, const EventHandler& handler);
  bool IsSubscribed(int id, const EventHandler& handler) const;
  /// Number of handlers subscribed to the id.
  int HandlerCount(int id) const;

  /// Queues the event for the next Update(). The bus owns it from here on.
  void Fire(EventSender sender, Pooled<GameEventArgs> e);
  /// Dispatches the event to its handlers at once.
  void FireNow(EventSender sender, Pooled<GameEventArgs> e);

  /// Dispatches the events queued before this call, in the order they were fired.
  void Update();
  /// Events waiting for the next Update().
  std::size_t QueuedCount() const { return m_Queue.size(); }

  /// Drops the queued events (back to their pools) and every subscription.
  void Shutdown();

  /// Expires when the bus is destroyed, so a holder of subscriptions can tell it is gone.
  std::weak_ptr<const void> Lifetime() const { return m_Lifetime; }

 private:
  struct Subscription {
    EventHandler Handler;
    bool Removed = false;  // unsubscribed while a dispatch was running; erased afterwards
  };
  struct QueuedEvent {
    EventSender Sender;
    Pooled<GameEventArgs> Event;
  };
  using SubscriptionList = std::vector<Subscription>;

  void Dispatch(EventSender sender, const GameEventArgs& e);
  Subscription* FindLive(int id, const EventHandler& handler);
  const Subscription* FindLive(int id, const EventHandler& handler) const;
  void EraseRemoved();

  // Lists are never erased from the map, so a dispatch may hold a reference to one while
  // handlers subscribe to other ids.
  std::unordered_map<int, SubscriptionList> m_Subscriptions;
  std::vector<QueuedEvent> m_Queue;
  std::vector<QueuedEvent> m_Dispatching;  // the batch of the running Update(), kept for its capacity
  int m_DispatchDepth = 0;
  bool m_HasRemoved = false;
  bool m_Updating = false;
  std::shared_ptr<const void> m_Lifetime = std::make_shared<int>(0);
};

}  // namespace crash
