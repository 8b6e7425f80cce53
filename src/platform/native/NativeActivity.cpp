/*
 * Wraps the untyped Call in typed versions. Each passes the native type that matches its C++ type
 * to CallAs, which makes the call and unpacks the result.
 */
#include "platform/native/NativeActivity.h"

#include "platform/native/NativeCallError.h"

namespace crash {

// T must be the result alternative that corresponds to `returns`, as bool does to Bool; the
// callers below keep the two paired.
template <class T>
T NativeActivity::CallAs(const std::string& method, const NativeArguments& arguments, NativeType returns) {
  NativeResult result = Call(method, arguments, returns);
  if (T* value = std::get_if<T>(&result)) return std::move(*value);
  // The message joins the requested signature to the type that actually came back.
  throw NativeCallError(method + NativeSignature(arguments, returns) + " returned " + NativeTypeName(NativeTypeOf(result)));
}

void NativeActivity::CallVoid(const std::string& method, const NativeArguments& arguments) {
  CallAs<std::monostate>(method, arguments, NativeType::Void);
}

bool NativeActivity::CallBool(const std::string& method, const NativeArguments& arguments) {
  return CallAs<bool>(method, arguments, NativeType::Bool);
}

std::int32_t NativeActivity::CallInt(const std::string& method, const NativeArguments& arguments) {
  return CallAs<std::int32_t>(method, arguments, NativeType::Int);
}

std::string NativeActivity::CallString(const std::string& method, const NativeArguments& arguments) {
  return CallAs<std::string>(method, arguments, NativeType::String);
}

}  // namespace crash
