#pragma once
// A part's event subscriptions, held together and undone together: filled when the part starts
// listening (on enable, on show, on entering a procedure) and emptied when it stops, so no
// Unsubscribe has to be paired by hand with its Subscribe. Emptied on destruction too; a bus
// already destroyed or shut down is skipped, since it holds no handler any more.

#include <memory>
#include <vector>

#include "platform/framework/EventBus.h"
#include "platform/framework/EventHandler.h"

namespace crash {

class EventSubscriptions {
 public:
  EventSubscriptions() = default;
  ~EventSubscriptions() { Clear(); }
  EventSubscriptions(const EventSubscriptions&) = delete;
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;

  /// Subscribes `handler` to `id` on `bus` and keeps it; false (and nothing kept) when the bus
  /// refused it, as it refuses a handler already subscribed to that id.
  bool Add(EventBus& bus, int id, const EventHandler& handler);
  /// Unsubscribes everything kept, the latest first.
  void Clear();
  bool Empty() const { return m_Entries.empty(); }

 private:
  struct Entry {
    EventBus* Bus;
    std::weak_ptr<const void> BusAlive;
    int Id;
    EventHandler Handler;
  };
  std::vector<Entry> m_Entries;
};

}  // namespace crash
