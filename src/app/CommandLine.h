#pragma once
// The command line of the `crashline` binary. Every flag is listed once, in CommandLine.cpp, with
// its help line; --help prints exactly that list. Parsing checks values (numbers, the --start
// choice, conflicting flags) but touches no files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/NativeVideoBehaviour.h"

namespace crash {

struct StartChoice {
  int Level = 1;        // 1-based level number
  std::string Vehicle;  // Bike, Car, FlyChair or MotorBike

  bool operator==(const StartChoice&) const = default;
};

struct CommandLineOptions {
  bool Headless = false;
  std::optional<int> Frames;        // stop after this many frames
  std::optional<double> Seconds;    // stop after this much unscaled time (headless: × 60 frames)
  std::optional<std::uint32_t> Seed;
  std::string SaveDir;              // empty: the user's data folder
  std::string LogFile = "-";        // "-": stdout
  std::string AssetsDir;            // empty: the game's own assets
  std::string Screenshot;           // empty: none
  std::optional<double> ScreenshotEvery;  // with Screenshot: also a numbered picture every S seconds
  std::string Script;               // empty: none
  bool Autopilot = false;
  std::optional<StartChoice> Start;
  std::string Sandbox;              // empty: none; else the sandbox scene to open from the menu
  NativeVideoBehaviour NativeVideo = NativeVideoBehaviour::Watch;  // how the desktop native layer answers ads
  bool AdOverlays = false;          // interstitial, banner and full-screen ads show as overlays, as on the phone
  bool Gles = false;                // an OpenGL ES 3.0 context instead of OpenGL 3.3 core
  bool Playground = false;          // run the physics playground instead of the game
  std::string FrameTimes;           // empty: none; else each frame's wall time is written there
  std::optional<int> FlyLevel;      // run the course-flight benchmark of that level instead of the game
  bool StateHash = false;           // log a hash of the game's state once a second of game time
  std::string Replay;               // empty: none; else the recorded ride to play back
  float ReplaySpeed = 1;            // 0.25, 1 or 2
  std::optional<int> TakeOverAt;    // the check point where the autopilot takes a replay over
  bool Help = false;
};

struct CommandLineResult {
  CommandLineOptions Options;
  std::string Error;  // empty when the command line is good
  bool Ok() const { return Error.empty(); }
};

class CommandLine {
 public:
  /// Parses the arguments after the program name.
  static CommandLineResult Parse(const std::vector<std::string>& arguments);
  /// The usage text: one line per flag.
  static std::string HelpText();
};

}  // namespace crash
