#pragma once
// The frame-time benchmark's host (--fly-level N): the game scene with level N open, its hazards
// armed and its physics running, and the game camera following a stand-in rider that rides the
// level's route at a steady speed, round and round. Nothing else of the game runs (no menus, no
// vehicle), so the frames measure the level itself. Progress goes to a fresh folder that is
// removed again, never to the player's save.

#include <filesystem>
#include <memory>
#include <optional>

#include "app/GameHost.h"

namespace crash {

class BuiltinDataComponent;
class FrameworkRoot;

class CourseFlight final : public GameHost {
 public:
  /// Speed of the stand-in rider along the route, metres per second of scaled time.
  static constexpr float kSpeed = 12;

  explicit CourseFlight(int level);
  ~CourseFlight() override;

  std::string Name() const override { return "course flight of level " + std::to_string(m_Level); }
  void Start(World& world, const CommandLineOptions& options) override;
  void Stop(World& world) override;
  std::optional<std::string> Failure() const override { return m_Failure; }

 private:
  void StartServices(World& world, const CommandLineOptions& options);
  /// Loads the game scene and opens the level; the failure otherwise.
  std::optional<std::string> OpenLevel(World& world);

  int m_Level;
  std::filesystem::path m_SaveFolder;
  std::unique_ptr<FrameworkRoot> m_Framework;
  std::optional<std::string> m_Failure;
};

}  // namespace crash
