#pragma once
// The main loop of the `crashline` binary: a window (real clock; SDL events as input) or a
// headless run (no window, GL or sound device; 1/60 s a frame as fast as possible), the log, the
// RNG seed, the frame limit and the last-frame screenshot. SDL's offscreen driver draws like a
// window but is clocked like a headless run: nobody watches it in real time, and fixed steps make
// its screenshots repeatable. Each frame draws the scene, then the widgets over it; a --script
// is fed to the input layer after the platform's events, and its "quit" ends the run.
//
// A replay (--replay, or a result form's replay button) runs in a world of its own
// (ReplaySession): each frame's length and input come from its recording, as many recorded frames
// behind each picture as its speed asks, while the platform's events go to the player's own input
// layer (its controls and a take-over), and so does a script's input. It prints how the ride ended
// (exit 1 when that differs from the recording). The command line's replay ends the run; after a
// result form's, a fresh game starts at the menu. --state-hash logs the state hash.
//
// Without a display (and without --headless) the run says so in one line and goes headless, for
// the length of the demo unless a frame limit was given.

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameTimeLog.h"
#include "app/GameHost.h"

namespace crash {

class Display;
class InputScriptRunner;
class ReplaySession;
class StateHashLog;
class World;

class App {
 public:
  /// Seconds a headless run lasts when no --frames or --seconds is given.
  static constexpr double kDemoSeconds = 10;
  /// ... and with --autopilot, which ends the run itself once its ride is over.
  static constexpr double kLongestRideSeconds = 300;
  static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

  App(CommandLineOptions options, std::unique_ptr<GameHost> host);
  ~App();

  /// Plays `replay` instead of taking input; before Run.
  void PlayBack(std::unique_ptr<ReplaySession> replay);

  /// Runs until the frame limit or until the player closes the window; the process exit code:
  /// 0 done, 1 the run failed (a screenshot could not be written, the game reported a failure),
  /// 2 a bad flag value (a log file that cannot be opened).
  int Run();

 private:
  enum class Mode { Windowed, Offscreen, Headless };
  /// Why a world's frames stopped.
  struct LoopEnd {
    enum class Reason { None, Quit, Limit, Replay, ReplayOver };
    Reason Why = Reason::None;
    int ExitCode = 0;
  };

  std::unique_ptr<Display> OpenDisplay();
  /// The widget toolkit's part of the run: its asset folder and the pointer events (the game
  /// registers the component types its layouts name).
  void AddWidgets(World& world) const;
  /// The number of frames to run, or 0 for no limit (a windowed run until closed or timed out).
  long FrameLimit() const;
  long ReplayFrameLimit() const;
  /// Runs one world's frames: the game's, or a replay's.
  LoopEnd Loop(World& world, Display& display, long limit);
  /// The recorded frames due in this shown frame, then `draw`.
  void PlayRecordedFrames(World& world, const std::function<void()>& draw);
  /// A result form's replay button was pressed: the replay runs next.
  void OpenAskedReplay(const GameHost::ReplayWish& wish);
  /// Writes the last frame to `path` (--screenshot's by default).
  bool WriteScreenshot(Display& display, const std::string& path) const;
  /// --screenshot-every: the frame just drawn, numbered, when its time has come.
  void WriteTimedScreenshot(Display& display, double elapsed);
  /// Detaches the replay and says how it ended; 1 when not as recorded.
  int ReportReplay();
  /// Says why the host cannot go on: on stderr, and in a message box when there is a window.
  void ReportFailure(const std::string& message) const;
  static const char* ModeName(Mode mode);

  CommandLineOptions m_Options;
  std::unique_ptr<GameHost> m_Host;
  /// The --script being played, or null.
  std::unique_ptr<InputScriptRunner> m_Script;
  /// The replay being played (--replay's or a result form's), or null.
  std::unique_ptr<ReplaySession> m_Replay;
  /// The script's clock: real seconds of the run, across the worlds it has had.
  double m_ScriptSeconds = 0;
  /// The time the frames shown so far stood for (--seconds in a window, --screenshot-every).
  double m_ShownSeconds = 0;
  Mode m_Mode = Mode::Headless;
  bool m_LogToStdout = true;
  FrameTimeLog m_FrameTimes;
  /// --screenshot-every: pictures written so far.
  int m_TimedShots = 0;
};

}  // namespace crash
