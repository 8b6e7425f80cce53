#pragma once
// The game itself as what the main loop runs: assembles the game (app/GameApplication) over
// the command line's assets and save folder, with a sound device unless the run is headless.
// Every run but a replay records its rides (RideRecorder) into the save folder. The framework's
// quit request (the menu's quit dialog, the native layer's Quit) ends the loop, exit 0; Stop then
// shuts the game down, saving the settings. Its restart request (a new language chosen in the
// settings) shuts the game down and assembles it again before the next frame, so it starts from
// its launch procedure with the stored settings; the ride automation starts again with it, and
// the recording ends at the restart. The result forms' replay button asks for the level's last
// ride (ReplayRequest), which the main loop then plays in a world of its own. The ghost of a
// level's best ride rides along in every run that records (GhostRider).

#include <memory>

#include "app/FocusPause.h"
#include "app/GameHost.h"

namespace crash {

class GameApplication;
class GhostRider;
class RideAutomation;
class RideRecorder;

class CrashlineGameHost final : public GameHost {
 public:
  CrashlineGameHost();
  ~CrashlineGameHost() override;

  std::string Name() const override { return "crashline"; }
  void Start(World& world, const CommandLineOptions& options) override;
  void Stop(World& world) override;
  std::optional<std::string> Failure() const override;
  bool QuitRequested() const override;
  void FocusLost(World& world) override;
  void FocusGained(World& world) override;
  void BetweenFrames(World& world) override;
  std::optional<ReplayWish> ReplayWanted() const override { return m_ReplayWanted; }

  /// --save-dir, or the user's data folder for the game.
  static std::filesystem::path SaveDirectory(const CommandLineOptions& options);

 private:
  void StartGame(World& world);
  /// The replay button: the level's last ride, when it can be read.
  void AskReplay(const std::filesystem::path& saveFolder);

  CommandLineOptions m_Options;
  std::unique_ptr<GameApplication> m_Game;
  /// --start and --autopilot.
  std::unique_ptr<RideAutomation> m_Ride;
  FocusPause m_Focus;
  bool m_QuitRequested = false;
  bool m_RestartRequested = false;
  /// The game was shut down for a restart and is assembled again before the next frame.
  bool m_StartPending = false;
  std::unique_ptr<RideRecorder> m_Recorder;
  std::unique_ptr<GhostRider> m_Ghost;
  std::optional<ReplayWish> m_ReplayWanted;
};

}  // namespace crash
