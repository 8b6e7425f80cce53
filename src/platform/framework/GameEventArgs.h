#pragma once
// The base of every event object that travels on the EventBus, the game's and the framework's.

#include "platform/framework/EventId.h"
#include "platform/framework/IReference.h"

namespace crash {

/// An event object. The bus routes it by Id(); instances come from the ReferencePool, and the
/// bus returns them there after the last handler has run.
class GameEventArgs : public IReference {
 public:
  /// The id of the event's class.
  virtual int Id() const = 0;
};

/// Gives an event class its class-wide EventId() and routes Id() to it:
/// `class EventGameOver final : public GameEventArgsOf<EventGameOver> { ... };`
template <class Derived>
class GameEventArgsOf : public GameEventArgs {
 public:
  static int EventId() { return EventIdOf<Derived>(); }
  int Id() const final { return EventId(); }
};

}  // namespace crash
