#pragma once
// The way back from Java: the activity class declares
//   static native void postMessage(String target, String method, String argument);
// and Register binds it to a function that copies the three texts into the game's
// NativeMessageQueue, which delivers them on the main loop in a later frame to the scene object
// named `target` (as the desktop layer's messages are). Java may call it from any thread.

#include <jni.h>

namespace crash {

class NativeMessageQueue;

class JniMessageEntry {
 public:
  /// Binds `activityClass`'s postMessage to `queue` (which must outlive the binding); false,
  /// with the Java exception cleared, when the class declares no such method.
  static bool Register(JNIEnv* env, jclass activityClass, NativeMessageQueue& queue);
  /// Unbinds the class and forgets the queue: later messages are dropped.
  static void Unregister(JNIEnv* env, jclass activityClass);
};

}  // namespace crash
