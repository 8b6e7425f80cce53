#pragma once
// The return channel from the native side: messages to a named scene object, queued by the
// native side and delivered on the main loop in a later frame than the one they were posted in
// (a reward never reaches the game inside the call that asked for the advertisement).
//
// Delivery runs in EarlyUpdate, just ahead of the framework, in the order posted: the message's
// method is sent to the first active scene object of that name (World::Find), whose answering
// components run it at once. A target that is missing, or that no component answers, is
// reported as a warning naming the target, the method and the argument; the message is dropped.
//
// Post may be called from any thread (the phone's layer answers from its own UI thread); a
// message posted on another thread is delivered at the next delivery. Everything else is main
// thread only.

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/native/NativeMessage.h"

namespace crash {

class World;

class NativeMessageQueue final : public FrameSystem {
 public:
  /// Ahead of the framework's update (-1000), so a reward's queued events go out this frame.
  static constexpr int kFrameOrder = -1100;

  /// Made on the main thread, for `world` (which owns it: see Of).
  explicit NativeMessageQueue(World& world);

  /// The world's queue, added to the world on first use.
  static NativeMessageQueue& Of(World& world);

  /// Queues a message for a later frame. Any thread.
  void Post(NativeMessage message);
  void Post(std::string target, std::string method, std::string argument = {});
  /// Messages not yet delivered. Any thread.
  std::size_t PendingCount() const;

  /// Delivers the messages posted in earlier frames.
  void EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) override;

 private:
  struct Pending {
    NativeMessage Message;
    std::int64_t PostedInFrame;  // 0: posted off the main thread, due at the next delivery
  };

  void Deliver(const NativeMessage& message);

  World& m_World;
  const std::thread::id m_MainThread;
  mutable std::mutex m_Mutex;
  std::vector<Pending> m_Pending;  // guarded by m_Mutex
};

}  // namespace crash
