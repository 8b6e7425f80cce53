#pragma once
// An input script (--script FILE): timed actions that the InputScriptRunner feeds through the
// real input layer. One action a line, `#` starts a comment (outside quotes):
//
//   <t> ACTION                  at t seconds of real time since the start
//   +S ACTION                   S seconds after the previous action ran
//   after "TEXT" [+S] ACTION    S seconds (default 0.5) after the first log line containing TEXT
//                               written after the previous action ran
//
//   key down|up|tap KEY         SDL key names (Escape, Space, N, Slash, 2 ...), any case
//   press FORM.HANDLER          the widget of the open form FORM bound to HANDLER
//   press LevelItem N           the entry of level N in the open level list
//   press VehicleItem NAME      the entry of vehicle NAME (Bike, Car, FlyChair, MotorBike)
//   press ControlKey NAME       the key of control NAME on the controls page (Forward, Jump ...)
//   pointer X Y                 move the pointer to X, Y screen pixels from the bottom left
//   click                       press and release the pointer where it is (after a press: a
//                               double click when it follows within half a second)
//   stick NAME X Y              hold the on-screen stick NAME at offset (X, Y) from its rest
//   stick NAME release
//   touch on|off                from now on presses, clicks and sticks are fingers on the screen
//                               (each its own, so a stick stays held while a button is pressed)
//                               instead of the mouse
//   autopilot on|off|touch|pad  touch: on, with its hands on the screen instead of the keys;
//                               pad: on, playing its keys on a virtual gamepad
//   pad down|up|tap BUTTON      a button of the script's virtual gamepad (A, B, X, Y, Back,
//                               Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, ...)
//   video watch|skip|fail       how the native layer answers the next video request
//   app focus-lost|focus-gained|background|foreground
//                               the window's focus goes or comes back, the app goes to the
//                               background or comes back (an SDL event, so it needs a window)
//   quit                        ends the run
//
// Actions run in file order, each once the one before it has run and its own time has come, so
// an absolute time earlier than the previous action's means "at once after it". Parsing never
// stops at a bad line: each is reported as "<file> line N: <problem>" and left out.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutopilotHands.h"
#include "platform/engine/Math.h"

namespace crash {

enum class ScriptTiming { At, AfterPrevious, AfterLogLine };
enum class ScriptActionKind { KeyDown, KeyUp, KeyTap, PressHandler, PressLevelItem, PressVehicleItem, PressControlKey, Stick, StickRelease, Touch, Autopilot, PadDown, PadUp, PadTap, Video, Pointer, Click, App, Quit };
enum class VideoAnswer { Watch, Skip, Fail };
enum class AppChange { FocusLost, FocusGained, Background, Foreground };

struct ScriptAction {
  int Line = 0;             // 1-based line in the file
  std::string Text;         // the line as written
  ScriptTiming Timing = ScriptTiming::At;
  double Seconds = 0;       // At: since the start; otherwise after the previous action or the log line
  std::string LogText;      // AfterLogLine: the text a log line must contain
  ScriptActionKind Kind = ScriptActionKind::Quit;
  std::string Name;         // the key (as the input layer names it), form, stick, vehicle or pad button
  std::string Handler;      // PressHandler: the handler's name
  int Level = 0;            // PressLevelItem
  Vec2 Offset;              // Stick; Pointer: screen pixels from the bottom left
  bool On = false;          // Autopilot, Touch
  AutopilotHands Hands = AutopilotHands::Keys;  // Autopilot: what it plays its keys on
  VideoAnswer Answer = VideoAnswer::Watch;
  AppChange Change = AppChange::FocusLost;
};

struct InputScript {
  /// A name for messages (the file's name).
  std::string Name;
  std::vector<ScriptAction> Actions;
  /// One line per bad line: "<name> line N: <problem>"; a file that cannot be read gives one.
  std::vector<std::string> Errors;

  static InputScript Parse(std::string_view text, std::string name);
  static InputScript Load(const std::filesystem::path& file);
};

}  // namespace crash
