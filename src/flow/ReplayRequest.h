#pragma once
// The result forms' replay button: the application says here whether the ride just finished can
// be played back, and what happens when the player asks for it. A run that cannot play one back
// (a replay itself, a test without the application) leaves it unset and the button stays hidden.
// Main thread only.

#include <functional>

namespace crash {

class ReplayRequest {
 public:
  using Handler = std::function<void()>;

  /// An empty handler clears it.
  static void Set(Handler handler) { s_Handler = std::move(handler); }
  static bool Available() { return static_cast<bool>(s_Handler); }
  /// Plays the ride just finished back, when that is available.
  static void Ask() {
    if (s_Handler) s_Handler();
  }

 private:
  static inline Handler s_Handler;
};

}  // namespace crash
