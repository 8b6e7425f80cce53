#pragma once
// What the main loop runs: the game, or the built-in physics playground (--playground).
// The loop owns the world and the frames; a host fills the world and tidies up after it.

#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace crash {

class World;

class GameHost {
 public:
  virtual ~GameHost() = default;
  /// A short name for the log ("playground").
  virtual std::string Name() const = 0;
  /// Fills the world before the first frame: services, scenes, objects.
  virtual void Start(World& world, const CommandLineOptions& options) = 0;
  /// After the last frame, while the world and its objects still exist.
  virtual void Stop(World& world) = 0;
  /// Something the game cannot go on without has failed (the message names the file): the loop
  /// ends after this frame and the run exits 1; a window shows the message first.
  virtual std::optional<std::string> Failure() const { return std::nullopt; }
  /// The game has finished what the run was for (an autopilot's ride is over): the loop ends
  /// after this frame and the run exits 0.
  virtual bool QuitRequested() const { return false; }
  /// Before each frame, outside every frame callback: where a host may rebuild what it runs.
  virtual void BetweenFrames(World& /*world*/) {}
  /// The window lost the focus or the app is going to the background (a phone may end it there
  /// without warning), and the focus came back. Nothing to do for a host without a player.
  virtual void FocusLost(World& /*world*/) {}
  virtual void FocusGained(World& /*world*/) {}

  /// The player asked to watch a ride again (a result form's replay button).
  struct ReplayWish {
    std::filesystem::path File;        // the recording
    std::filesystem::path SaveFolder;  // where a ride taken over from it is recorded
  };
  /// A replay the player asked for: the loop ends after this frame and the replay runs in a
  /// world of its own; Start begins a fresh game after it.
  virtual std::optional<ReplayWish> ReplayWanted() const { return std::nullopt; }
};

}  // namespace crash
