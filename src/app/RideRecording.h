#pragma once
// A recorded ride: everything from outside the simulation that a run of the game took in, frame
// by frame, from its first frame, so that the same game on the same assets repeats it exactly:
// the seed, the start shortcut, the native layer's default answer and the settings file the run
// began with; each frame's length and what was fed to the input layer (before the frame by the
// platform and scripts, during it by the autopilot) and the answers set for the next video.
// It ends with the frame in which the ride ended (or the run stopped), and says how it ended.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "platform/engine/InputEvent.h"
#include "platform/native/NativeVideoBehaviour.h"

namespace crash {

struct RecordedFrame {
  float Seconds = 0;                       // the frame's unscaled length
  std::vector<InputEvent> BeforeFrame;     // the platform's events, a script's input
  std::vector<InputEvent> DuringFrame;     // fed by frame systems in the frame's early update
  std::vector<VideoAnswer> VideoAnswers;   // how the next rewarded video is answered, set before the frame

  bool operator==(const RecordedFrame&) const = default;
};

/// How a ride ended: a run that stops mid-ride (the player quits) keeps it as unfinished.
enum class RideEnd : std::uint8_t { Won, Lost, Unfinished };

/// "won", "lost" or "unfinished".
const char* RideEndName(RideEnd end);

struct RideOutcome {
  int Level = 0;
  RideEnd End = RideEnd::Unfinished;
  float ClockSeconds = 0;     // the level clock when the ride ended
  std::uint64_t FinalHash = 0;  // StateHash at the end of the last frame

  bool operator==(const RideOutcome&) const = default;
};

struct RideRecording {
  std::uint32_t Seed = 0;
  std::optional<StartChoice> Start;
  NativeVideoBehaviour NativeVideo = NativeVideoBehaviour::Watch;
  std::optional<std::string> Settings;  // the settings file's text when the run began; none: no file
  std::vector<RecordedFrame> Frames;
  RideOutcome Outcome;

  bool operator==(const RideRecording&) const = default;
};

}  // namespace crash
