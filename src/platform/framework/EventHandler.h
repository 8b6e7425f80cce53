#pragma once
// A delegate with identity: what the EventBus calls for an event, and what it compares to find a
// subscription again. Two handlers are equal when they call the same member function on the same
// object (or the same free function), so a listener unsubscribes by building the same handler
// again. Trivially copyable, no heap: calling one costs an indirect call.

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// Who fired an event. Only its identity is meaningful; handlers of the game never read it.
using EventSender = const void*;

class EventHandler {
 public:
  template <class T>
  using Method = void (T::*)(EventSender sender, const GameEventArgs& e);
  using Function = void (*)(EventSender sender, const GameEventArgs& e);

  /// Calls `(object->*method)(sender, e)`. The object is not owned: it unsubscribes before it goes.
  /// The method may belong to a base class C of T; the handler is then the same whether it was
  /// built from a T* or a C* of the same object.
  template <class T, class C>
    requires std::is_base_of_v<C, T>
  EventHandler(T* object, Method<C> method)
      : m_Object(static_cast<C*>(object)), m_Class(&ClassTag<C>), m_Invoke(&InvokeMethod<C>) {
    static_assert(sizeof(method) <= kTargetSize, "member function pointer larger than expected");
    std::memcpy(m_Target, &method, sizeof(method));
  }

  /// Calls a free (or class-wide) function.
  explicit EventHandler(Function function) : m_Invoke(&InvokeFunction) {
    std::memcpy(m_Target, &function, sizeof(function));
  }

  void operator()(EventSender sender, const GameEventArgs& e) const { m_Invoke(*this, sender, e); }

  friend bool operator==(const EventHandler& a, const EventHandler& b) {
    return a.m_Object == b.m_Object && a.m_Class == b.m_Class && a.m_Invoke == b.m_Invoke &&
           std::memcmp(a.m_Target, b.m_Target, kTargetSize) == 0;
  }

 private:
  using Invoker = void (*)(const EventHandler& self, EventSender sender, const GameEventArgs& e);
  // Large enough for a member function pointer of any class on the compilers we build with.
  static constexpr std::size_t kTargetSize = 3 * sizeof(void*);

  // One address per class of the method, so equal bytes of methods of unrelated classes differ.
  template <class T>
  static inline const char ClassTag = 0;

  template <class T>
  static void InvokeMethod(const EventHandler& self, EventSender sender, const GameEventArgs& e) {
    Method<T> method;
    std::memcpy(&method, self.m_Target, sizeof(method));
    (static_cast<T*>(self.m_Object)->*method)(sender, e);
  }

  static void InvokeFunction(const EventHandler& self, EventSender sender, const GameEventArgs& e) {
    Function function;
    std::memcpy(&function, self.m_Target, sizeof(function));
    function(sender, e);
  }

  void* m_Object = nullptr;
  const void* m_Class = nullptr;
  Invoker m_Invoke;
  unsigned char m_Target[kTargetSize] = {};
};

}  // namespace crash
