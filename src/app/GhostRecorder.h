#pragma once
// Samples the ride under way into a GhostTrack: the current vehicle and every part under it,
// GhostTrack::kSamplesPerSecond times a second of the level clock, and the clock at each check
// point passed. A new vehicle, or a level clock that runs back (a restart), starts a new track.
// The ride recorder samples once a frame, after everything has moved, and saves the track beside
// the level's best ride. Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/GhostTrack.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class World;

class GhostRecorder {
 public:
  /// A ghost is only worth keeping when it starts with the ride (not at a take-over mid-ride).
  static constexpr float kLatestStartSeconds = 0.5f;

  /// Where a level's ghost is kept.
  static std::filesystem::path File(const std::filesystem::path& saveFolder, int level);
  /// The vehicle's parts in depth-first order, as paths under it.
  static std::vector<std::string> PartPaths(const SceneObject& vehicle);
  /// Their local poses, in the same order.
  static std::vector<GhostPose> PartPoses(const SceneObject& vehicle);

  void Sample(const World& world);
  /// The track of the ride, when it is a whole ride of `level`.
  std::optional<GhostTrack> WholeRide(int level) const;

 private:
  void Restart(const SceneObject& vehicle);

  GhostTrack m_Track;
  ObjectId m_Vehicle = 0;
  int m_CheckPoint = 0;
};

}  // namespace crash
