/*
 * Keeps a list of handlers per event id and calls them in the order they subscribed, either at
 * once through FireNow or from the queue that Update drains. Both paths end in Dispatch, whose
 * nesting depth decides how a subscription is removed: erased on the spot when no dispatch runs,
 * otherwise marked and swept when the outermost one ends. Lookups pass over marked entries, so a
 * handler counts as gone as soon as it is unsubscribed.
 */
#include "platform/framework/EventBus.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace crash {
namespace {

std::string Describe(int id) { return EventClassName(id) + " (id " + std::to_string(id) + ")"; }

}  // namespace

bool EventBus::Subscribe(int id, const EventHandler& handler) {
  if (FindLive(id, handler)) {
    Log::Error("EventBus: the handler is already subscribed to " + Describe(id) + "; second subscription refused");
    return false;
  }
  // A handler removed and added again within one dispatch gets a new entry behind its marked one,
  // so it is called from the next event on.
  m_Subscriptions[id].push_back(Subscription{handler});
  return true;
}

bool EventBus::Unsubscribe(int id, const EventHandler& handler) {
  Subscription* subscription = FindLive(id, handler);
  if (!subscription) {
    Log::Error("EventBus: the handler is not subscribed to " + Describe(id) + "; nothing to unsubscribe");
    return false;
  }
  if (m_DispatchDepth > 0) {
    // A dispatch may be walking this list; mark now, erase when the outermost dispatch ends.
    subscription->Removed = true;
    m_HasRemoved = true;
  } else {
    SubscriptionList& list = m_Subscriptions[id];
    // FindLive pointed into this same vector, so the difference is the entry's index: the third
    // entry gives begin() + 2. The order of the others is kept.
    list.erase(list.begin() + (subscription - list.data()));
  }
  return true;
}

bool EventBus::IsSubscribed(int id, const EventHandler& handler) const { return FindLive(id, handler) != nullptr; }

int EventBus::HandlerCount(int id) const {
  const auto it = m_Subscriptions.find(id);
  if (it == m_Subscriptions.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                        [](const Subscription& s) { return !s.Removed; }));
}

void EventBus::Fire(EventSender sender, Pooled<GameEventArgs> e) {
  if (!e) {
    Log::Error("EventBus: Fire was given no event object");
    return;
  }
  m_Queue.push_back(QueuedEvent{sender, std::move(e)});
}

void EventBus::FireNow(EventSender sender, Pooled<GameEventArgs> e) {
  if (!e) {
    Log::Error("EventBus: FireNow was given no event object");
    return;
  }
  Dispatch(sender, *e);
}

void EventBus::Update() {
  if (m_Updating) {
    Log::Error("EventBus: Update called from inside its own dispatch; ignored");
    return;
  }
  m_Updating = true;
  // m_Dispatching was left empty by the last run, so the queue starts empty again and a Fire from
  // a handler cannot grow the vector being walked. With A and B queued and A's handler firing C,
  // this call dispatches A and B.
  m_Dispatching.swap(m_Queue);
  for (QueuedEvent& queued : m_Dispatching) {
    // Taken out of the batch so the object returns to its pool right after its own handlers.
    const Pooled<GameEventArgs> e = std::move(queued.Event);
    Dispatch(queued.Sender, *e);
  }
  m_Dispatching.clear();
  m_Updating = false;
}

void EventBus::Shutdown() {
  m_Queue.clear();
  if (m_DispatchDepth == 0) {
    m_Subscriptions.clear();
    m_HasRemoved = false;
    return;
  }
  // Called from a handler: a dispatch still walks these lists, so retire every entry instead.
  for (auto& [id, list] : m_Subscriptions) {
    for (Subscription& s : list) s.Removed = true;
  }
  m_HasRemoved = true;
}

void EventBus::Dispatch(EventSender sender, const GameEventArgs& e) {
  const auto it = m_Subscriptions.find(e.Id());
  if (it == m_Subscriptions.end()) return;
  // Inserting other ids does not move a map element, and Shutdown clears the map only at depth 0,
  // so the reference holds whatever the handlers do.
  SubscriptionList& list = it->second;

  struct DepthGuard {
    EventBus& Bus;
    explicit DepthGuard(EventBus& bus) : Bus(bus) { ++Bus.m_DispatchDepth; }
    ~DepthGuard() {
      // A nested FireNow goes from depth 2 to 1 and leaves the marks alone, so the outer loop's
      // indices stay valid.
      if (--Bus.m_DispatchDepth == 0 && Bus.m_HasRemoved) Bus.EraseRemoved();
    }
  } guard(*this);

  // Handlers added during this dispatch sit beyond `count`; the list may grow (and move) under
  // us, so index it and call a copy of the handler.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (list[i].Removed) continue;
    const EventHandler handler = list[i].Handler;
    handler(sender, e);
  }
}

EventBus::Subscription* EventBus::FindLive(int id, const EventHandler& handler) {
  // as_const picks the const overload; without it this function would call itself forever.
  return const_cast<Subscription*>(std::as_const(*this).FindLive(id, handler));
}

const EventBus::Subscription* EventBus::FindLive(int id, const EventHandler& handler) const {
  const auto it = m_Subscriptions.find(id);
  if (it == m_Subscriptions.end()) return nullptr;
  const auto found = std::find_if(it->second.begin(), it->second.end(), [&](const Subscription& s) {
    return !s.Removed && s.Handler == handler;
  });
  return found == it->second.end() ? nullptr : &*found;
}

void EventBus::EraseRemoved() {
  for (auto& [id, list] : m_Subscriptions) {
    std::erase_if(list, [](const Subscription& s) { return s.Removed; });
  }
  m_HasRemoved = false;
}

}  // namespace crash
