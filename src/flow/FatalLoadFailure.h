#pragma once
// A load the game cannot go on without has failed: the configuration, a data table or a scene.
// The procedures report it here (the message names the file and, for a damaged text, the line);
// the application reads it after every frame: a headless run ends with a non-zero exit code, a
// windowed one shows the message before it ends. Main thread only.

#include <optional>
#include <string>

namespace crash {

class FatalLoadFailure {
 public:
  /// Logs the message as an error and keeps it; later reports are logged but the first is kept.
  static void Report(const std::string& message);
  /// The first failure reported since the last Reset, if any.
  static const std::optional<std::string>& Message() { return s_Message; }
  static void Reset() { s_Message.reset(); }

 private:
  static inline std::optional<std::string> s_Message;
};

}  // namespace crash
