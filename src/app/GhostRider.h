#pragma once
// The ghost of a level's best survival ride, riding alongside the player's: when a ride's vehicle
// appears, the level's ghost file (GhostRecorder::File) is read and, when its vehicle has the
// same parts as the player's, a translucent copy of the vehicle and rider (meshes shared, no
// colliders, no shadows) follows the recorded poses at the in-game form's level clock,
// interpolated between samples. At each check point the in-game form shows how far ahead or
// behind the ghost the ride is (for any vehicle). The setting "Setting.Ghost" (default on) turns
// both off; a damaged or too-new file is a warning naming it, and the ride goes on without.
// Main thread only.

#include <filesystem>
#include <optional>
#include <string>

#include "app/GhostTrack.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class GameForm;
class World;

class GhostRider : public FrameSystem {
 public:
  static constexpr const char* kSettingName = "Setting.Ghost";
  static constexpr float kAlpha = 0.35f;
  /// Real seconds a check point's difference stays on the form.
  static constexpr float kDifferenceSeconds = 4.0f;
  static constexpr const char* kObjectName = "Ghost";

  GhostRider(World& world, std::filesystem::path saveFolder);
  ~GhostRider() override;
  GhostRider(const GhostRider&) = delete;
  GhostRider& operator=(const GhostRider&) = delete;

  /// "-1.25 s" ahead, "+0.80 s" behind, as the form shows it after the check point's name.
  static std::string Difference(float seconds);

  void AfterRoutines(float scaledDeltaSeconds) override;

 private:
  void StartRide(SceneObject& vehicle);
  void Build(const SceneObject& vehicle);
  void Pose(float clock);
  void CompareAtCheckPoint(GameForm& form, float clock);
  void Drop();

  World& m_World;
  std::filesystem::path m_Folder;
  ObjectId m_Vehicle = 0;
  std::optional<GhostTrack> m_Track;
  ObjectId m_Ghost = 0;
  std::vector<ObjectId> m_Parts;
  int m_CheckPoint = 0;
  float m_DifferenceLeft = 0;
};

}  // namespace crash
