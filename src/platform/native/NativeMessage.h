#pragma once

#include <string>

namespace crash {

/// A message from the native side: the method `Method` of the scene object named `Target` is
/// run with the one text `Argument` (SceneObject::SendMessage).
struct NativeMessage {
  std::string Target;
  std::string Method;
  std::string Argument;

  bool operator==(const NativeMessage&) const = default;
};

}  // namespace crash
