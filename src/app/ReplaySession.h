#pragma once
// A replay being watched: the recording's feed (ReplayFeed) in a save folder of its own
// (ReplaySaveFolder), played at its pace (ReplayPace) under the player's controls (ReplayControls
// over their own input layer, ReplayBar on the screen), from the ride camera or the orbit camera
// (ReplayCamera). The main loop asks it, once a shown frame, what the player wants and whether
// recorded frames are due. The controls live in a world of their own, drawn over the game's: the
// game's objects take the same ids as when the ride was recorded, and what hangs on an object's
// id (a particle emitter's random draws) repeats.
//
// Taking over: the first vehicle control the player gives (or, with --take-over N, the
// autopilot when the ride reaches check point N) hands the ride over in that very frame. The
// recording so far goes on in a RideRecorder that writes to the player's save folder (the
// "Replays" of the run that asked for the replay, or --save-dir), the input the player gave in
// that frame is fed to the game, and from then the frames are live: the world's input is the
// platform's, frame lengths are the clock's. The game's progress stays in the replay's own save
// folder: a taken-over ride adds recordings, never changes what the player has saved.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ReplayCamera.h"
#include "app/ReplayControls.h"
#include "app/ReplayFeed.h"
#include "app/ReplayPace.h"
#include "app/ReplaySaveFolder.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace crash {

class ReplayBar;
class RideRecorder;

class ReplaySession {
 public:
  /// Real seconds a taken-over ride's result shows before the session ends.
  static constexpr double kAfterLiveEndSeconds = 3;

  /// Where it came from: the command line ends the run with it, a result form returns to the game.
  enum class Origin { CommandLine, ResultForm };

  /// The recording `file`, ready to play; null with `error` naming the file and the problem.
  /// A ride taken over is recorded under `recordFolder`.
  static std::unique_ptr<ReplaySession> Open(const std::filesystem::path& file, std::filesystem::path recordFolder,
                                             Origin origin, std::string& error);
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  Origin From() const { return m_Origin; }
  /// The run's options for the replay: the recording, its seed, start and native answer, the
  /// replay's save folder, no autopilot.
  CommandLineOptions RunOptions(CommandLineOptions options) const;
  void SetSpeed(float speed) { m_Pace.SetSpeed(speed); }
  /// --take-over N.
  void SetAutopilotTakeOver(int checkPoint) { m_AutopilotAt = checkPoint; }

  /// The controls' own world (made before the game's, which is then the current one).
  World& Overlay() { return m_Overlay; }
  /// Joins the world, after the game has been assembled and before its first frame.
  void Attach(World& world);
  /// After the last frame, before the world goes: a ride taken over and still under way is
  /// kept unfinished.
  void Detach();

  /// The player's input layer while the recording plays: the overlay's (a script's input goes
  /// there too).
  Input& Hands() { return m_Overlay.GetInput(); }
  bool TakenOver() const { return m_TakenOverAt.has_value(); }
  /// A shown frame begins: the player's input for it starts afresh.
  void BeginShown();
  /// Reads the player's input of a frame of `realSeconds`: speed, pause, camera, leave, and a
  /// take-over, which happens here (its input fed to the game's layer). After a take-over it
  /// only keeps the on-screen notice's time.
  void Steer(World& world, float realSeconds);
  /// How many recorded frames are due in this shown frame (once asked, they are run).
  int TakeDueFrames();
  /// Feeds the due frame's input before it and gives its length.
  float FeedFrame(Input& input) { return m_Feed.NextFrame(input); }
  /// Draws `draw` from the camera chosen.
  template <class Draw>
  void DrawFrom(World& world, Draw&& draw) {
    m_Camera.DrawFrom(world, std::forward<Draw>(draw));
  }
  /// The session is over: the player left, the recording ran out (with nobody to watch the
  /// end: `holdAtEnd` false), or a taken-over ride ended and its result has shown.
  bool Over(const World& world, bool holdAtEnd) const;

  /// After the last frame: how the replay ended, and whether it went as recorded (a ride taken
  /// over is no replay to compare: it counts as matched).
  std::string Report();
  bool Matched() const;

 private:
  ReplaySession(std::filesystem::path file, std::unique_ptr<ReplaySaveFolder> save, RideRecording recording,
                std::filesystem::path recordFolder, Origin origin);
  void Obey(World& world, ReplayCommand command);
  void TakeOver(World& world, const char* why);
  bool AutopilotTakeOverDue() const;

  World m_Overlay;
  std::filesystem::path m_File;
  std::unique_ptr<ReplaySaveFolder> m_Save;
  RideRecording m_Start;  // the recording's start, for a take-over's recorder
  ReplayFeed m_Feed;
  std::filesystem::path m_RecordFolder;
  Origin m_Origin;
  std::vector<InputEvent> m_HandsFed;  // this shown frame's, for a take-over
  ReplayPace m_Pace;
  ReplayCamera m_Camera;
  std::unique_ptr<ReplayBar> m_Bar;
  std::optional<int> m_AutopilotAt;
  std::optional<std::size_t> m_TakenOverAt;  // the first live frame
  std::unique_ptr<RideRecorder> m_Recorder;
  bool m_Left = false;
};

}  // namespace crash
