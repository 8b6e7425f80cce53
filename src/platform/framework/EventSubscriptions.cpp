#include "platform/framework/EventSubscriptions.h"

namespace crash {

bool EventSubscriptions::Add(EventBus& bus, int id, const EventHandler& handler) {
  if (!bus.Subscribe(id, handler)) return false;
  m_Entries.push_back(Entry{&bus, bus.Lifetime(), id, handler});
  return true;
}

void EventSubscriptions::Clear() {
  std::vector<Entry> entries;
  entries.swap(m_Entries);  // a handler unsubscribed here may add to a fresh set
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->BusAlive.expired() || !it->Bus->IsSubscribed(it->Id, it->Handler)) continue;
    it->Bus->Unsubscribe(it->Id, it->Handler);
  }
}

}  // namespace crash
