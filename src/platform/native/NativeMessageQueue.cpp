/*
 * Holds messages under a mutex until a later frame, then hands them to scene objects on the main
 * loop. Post stamps each message with the frame it came in; EarlyUpdate moves the due ones out
 * under the lock and delivers them after releasing it.
 */
#include "platform/native/NativeMessageQueue.h"

#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

std::string Describe(const NativeMessage& message) {
  return "Native message " + message.Method + "(\"" + message.Argument + "\") for \"" + message.Target + "\"";
}

}  // namespace

// The constructing thread is remembered as the main thread, and Post compares against it.
NativeMessageQueue::NativeMessageQueue(World& world) : m_World(world), m_MainThread(std::this_thread::get_id()) {}

NativeMessageQueue& NativeMessageQueue::Of(World& world) {
  if (NativeMessageQueue* queue = world.GetService<NativeMessageQueue>()) return *queue;
  return world.AddService(std::make_unique<NativeMessageQueue>(world), kFrameOrder);
}

void NativeMessageQueue::Post(NativeMessage message) {
  // Only the main thread may read the world's clock; other threads' messages are due at once.
  const std::int64_t frame = std::this_thread::get_id() == m_MainThread ? m_World.GetTime().FrameCount() : 0;
  // Taken after the frame is read, so the lock covers only the list.
  const std::lock_guard lock(m_Mutex);
  m_Pending.push_back({std::move(message), frame});
}

void NativeMessageQueue::Post(std::string target, std::string method, std::string argument) {
  Post(NativeMessage{std::move(target), std::move(method), std::move(argument)});
}

std::size_t NativeMessageQueue::PendingCount() const {
  const std::lock_guard lock(m_Mutex);
  return m_Pending.size();
}

void NativeMessageQueue::EarlyUpdate(float /*scaledDeltaSeconds*/, float /*unscaledDeltaSeconds*/) {
  const std::int64_t frame = m_World.GetTime().FrameCount();
  std::vector<NativeMessage> due;
  {
    const std::lock_guard lock(m_Mutex);
    std::erase_if(m_Pending, [&](Pending& pending) {
      // A message stamped 7 stays queued throughout frame 7 and leaves in frame 8. Only messages
      // about to be erased are moved from, so those kept stay intact.
      if (pending.PostedInFrame >= frame) return false;
      due.push_back(std::move(pending.Message));
      return true;
    });
  }
  // Outside the lock: a handler may post again (that message waits for the next frame).
  for (const NativeMessage& message : due) Deliver(message);
}

// The target is looked up at delivery, not when posted, so an earlier message's handler can affect
// whether it is found.
void NativeMessageQueue::Deliver(const NativeMessage& message) {
  SceneObject* target = m_World.Find(message.Target);
  if (!target) {
    Log::Warning(Describe(message) + ": no active scene object of that name");
  } else if (!target->SendMessage(message.Method, message.Argument)) {
    Log::Warning(Describe(message) + ": no component of it answers " + message.Method);
  }
}

}  // namespace crash
