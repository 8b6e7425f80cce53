#pragma once
// A native call that did not go through: no current activity, no method of that name and
// signature, a result of another type, or an exception thrown inside the native method (its
// text is the message). Callers of the bridge catch it; it never crosses into game logic.

#include <stdexcept>

namespace crash {

class NativeCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace crash
