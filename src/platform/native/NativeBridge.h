#pragma once
// The bridge's current activity: the one native activity of the process (the phone has one
// activity per game, as a process has one JVM). Whoever provides the native side sets it (the
// JNI start-up on the phone, DesktopNativeLayer on desktop) and clears it before it goes;
// callers fetch it afresh for every call, so a replaced activity is never called through a
// stale pointer. Main thread only.

namespace crash {

class NativeActivity;

class NativeBridge {
 public:
  /// The current activity, or null while none is set.
  static NativeActivity* CurrentActivity();
  /// Not owned; null clears it.
  static void SetCurrentActivity(NativeActivity* activity);
};

}  // namespace crash
