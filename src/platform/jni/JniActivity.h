#pragma once
// The native activity on a phone: every call goes through JNI to the Java activity object, which
// is read afresh for each call from a static field of the host class (its "currentActivity").
// A method is looked up by its name and the Java type descriptor of the call's parameters and
// return (NativeSignature), so the lookup finds exactly the overload the desktop layer serves.
//
// Anything that keeps a call from going through becomes a NativeCallError: no activity in the
// field, no such method, or a Java exception thrown inside it (cleared; its toString() is the
// message). Local references are released on every path.
//
// Main thread only, which must be attached to the JVM (the Java host starts the game on it).

#include <jni.h>

#include <string>

#include "platform/native/NativeActivity.h"

namespace crash {

class JniActivity final : public NativeActivity {
 public:
  /// `hostClass` holds the static field `currentActivity` of Java type `activityType` (a type
  /// descriptor, "Landroid/app/Activity;" on a phone). Throws NativeCallError when it has none.
  JniActivity(JavaVM* vm, jclass hostClass, const std::string& activityType);
  ~JniActivity() override;
  JniActivity(const JniActivity&) = delete;
  JniActivity& operator=(const JniActivity&) = delete;

  NativeResult Call(const std::string& method, const NativeArguments& arguments, NativeType returns) override;

 private:
  JNIEnv* Env() const;

  JavaVM* m_Vm;
  jclass m_HostClass;  // a global reference
  jfieldID m_CurrentActivity;
};

}  // namespace crash
