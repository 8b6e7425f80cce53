/*
 * Binds Java's postMessage to a C++ function that forwards to one process-wide queue pointer.
 * Register sets that pointer and Unregister clears it, so the last queue registered receives the
 * messages.
 */
#include "platform/jni/JniMessageEntry.h"

#include <atomic>
#include <string>

#include "platform/engine/Log.h"
#include "platform/jni/JniStrings.h"
#include "platform/native/NativeMessageQueue.h"

namespace crash {
namespace {

// Atomic because Java threads read it while Register or Unregister may be changing it.
std::atomic<NativeMessageQueue*> s_Queue{nullptr};

void JNICALL PostMessage(JNIEnv* env, jclass, jstring target, jstring method, jstring argument) {
  NativeMessageQueue* queue = s_Queue.load();
  if (!queue) return;
  queue->Post(FromJava(env, target), FromJava(env, method), FromJava(env, argument));
}

}  // namespace

bool JniMessageEntry::Register(JNIEnv* env, jclass activityClass, NativeMessageQueue& queue) {
  static const JNINativeMethod entry = {const_cast<char*>("postMessage"),
                                        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                                        reinterpret_cast<void*>(&PostMessage)};
  // Stored before the binding, so a message sent as soon as the method is bound already finds its
  // queue.
  s_Queue.store(&queue);
  if (env->RegisterNatives(activityClass, &entry, 1) == 0) return true;
  Log::Error("The activity class declares no static native postMessage(String, String, String): " +
             TakePendingException(env));
  s_Queue.store(nullptr);
  return false;
}

void JniMessageEntry::Unregister(JNIEnv* env, jclass activityClass) {
  // Cleared first: a call arriving before the class is unbound reads null and returns.
  s_Queue.store(nullptr);
  env->UnregisterNatives(activityClass);
}

}  // namespace crash
