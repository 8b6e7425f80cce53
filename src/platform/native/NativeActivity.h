#pragma once
// The native side's activity object as the game calls it: instance methods called by name with
// string and int parameters (see NativeValue.h). On the phone a JNI implementation calls the
// Java activity; on desktop DesktopNativeLayer serves the same methods. What the native side
// sends back goes through NativeMessageQueue, never through a call's result.
//
// Main thread only: the game calls synchronously from its main loop.

#include <cstdint>
#include <string>

#include "platform/native/NativeValue.h"

namespace crash {

class NativeActivity {
 public:
  virtual ~NativeActivity() = default;

  /// Calls the method `method` whose parameters are `arguments`, in order, and whose return is
  /// `returns`. Throws NativeCallError when no method has that name and signature or when the
  /// method fails; otherwise the result's alternative is `returns`.
  virtual NativeResult Call(const std::string& method, const NativeArguments& arguments, NativeType returns) = 0;

  // The same, for each kind of return; a result of another kind is a NativeCallError too.
  void CallVoid(const std::string& method, const NativeArguments& arguments);
  bool CallBool(const std::string& method, const NativeArguments& arguments);
  std::int32_t CallInt(const std::string& method, const NativeArguments& arguments);
  std::string CallString(const std::string& method, const NativeArguments& arguments);

 private:
  template <class T> T CallAs(const std::string& method, const NativeArguments& arguments, NativeType returns);
};

}  // namespace crash
