#pragma once
// Where input scripts' "autopilot on|off|touch|pad" and "video watch|skip|fail" go: the parts that drive
// the autopilot and answer video requests (the desktop native layer) register a hook here when
// the run starts and clear it when it ends. With no hook registered the runner logs a warning
// naming the script line. Main thread only.

#include <functional>

#include "app/AutopilotHands.h"
#include "app/InputScript.h"

namespace crash {

class InputScriptHooks {
 public:
  /// `hands`: what the autopilot plays its keys on.
  using AutopilotHook = std::function<void(bool on, AutopilotHands hands)>;
  using VideoHook = std::function<void(VideoAnswer answer)>;

  /// An empty hook clears it.
  static void SetAutopilot(AutopilotHook hook) { s_Autopilot = std::move(hook); }
  static void SetVideo(VideoHook hook) { s_Video = std::move(hook); }
  static const AutopilotHook& Autopilot() { return s_Autopilot; }
  static const VideoHook& Video() { return s_Video; }

 private:
  static inline AutopilotHook s_Autopilot;
  static inline VideoHook s_Video;
};

}  // namespace crash
