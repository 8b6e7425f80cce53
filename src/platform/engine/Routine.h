#pragma once
// Timed routines: C++20 coroutines that a scene object runs across frames.
//
//   Routine Blink() {
//     co_await WaitSeconds{0.1f};   // scaled game time: stretches in slow motion, stops at scale 0
//     co_await NextFrame{};
//     co_await EndOfFrame{};        // after rendering, before deferred destroys
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait; it ends when it returns, when stopped, or when
// its object is deactivated or destroyed. Main thread only.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace crash {

using RoutineId = std::uint64_t;

enum class RoutineWaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until };

struct RoutineWait {
  RoutineWaitKind Kind = RoutineWaitKind::None;
  double Seconds = 0;                 // duration as asked; the scheduler turns it into a deadline
  std::function<bool()> Condition;    // for Until
};

class Routine {
 public:
  struct promise_type {
    RoutineWait Wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine frame to the scheduler, which destroys it.
  Handle Release() {
    Handle h = m_Handle;
    m_Handle = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : m_Handle(h) {}
  Handle m_Handle;
};

namespace detail {
struct RoutineAwaiter {
  RoutineWait Wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().Wait = std::move(Wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `Seconds` of scaled game time.
struct WaitSeconds {
  float Seconds;
  detail::RoutineAwaiter operator co_await() const { return {{RoutineWaitKind::ScaledSeconds, Seconds, {}}}; }
};
/// Waits `Seconds` of real (unscaled) time.
struct WaitRealSeconds {
  float Seconds;
  detail::RoutineAwaiter operator co_await() const { return {{RoutineWaitKind::RealSeconds, Seconds, {}}}; }
};
struct NextFrame {
  detail::RoutineAwaiter operator co_await() const { return {{RoutineWaitKind::NextFrame, 0, {}}}; }
};
struct EndOfFrame {
  detail::RoutineAwaiter operator co_await() const { return {{RoutineWaitKind::EndOfFrame, 0, {}}}; }
};
/// Waits until `Condition` returns true, checked once a frame.
struct WaitUntil {
  std::function<bool()> Condition;
  detail::RoutineAwaiter operator co_await() const { return {{RoutineWaitKind::Until, 0, Condition}}; }
};

}  // namespace crash
