#pragma once
// The ghost of a ride: where the vehicle and every part under it (the rider's bones included)
// stood, kSamplesPerSecond times a second of the level clock, and the level clock at each check
// point passed. Parts are the vehicle's descendants in depth-first order, named by their path
// under the vehicle, with their local poses; the vehicle itself has its world pose.
// PoseAt interpolates between the two samples around a moment (positions linearly, rotations
// along the shorter arc) and holds the first and last samples outside them.

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace crash {

struct GhostPose {
  Vec3 Position;
  Quat Rotation;

  bool operator==(const GhostPose& o) const {
    return Position == o.Position && Rotation.x == o.Rotation.x && Rotation.y == o.Rotation.y &&
           Rotation.z == o.Rotation.z && Rotation.w == o.Rotation.w;
  }
};

struct GhostSample {
  float Clock = 0;                 // the level clock
  GhostPose Vehicle;               // world
  std::vector<GhostPose> Parts;    // local, one per GhostTrack::Parts

  bool operator==(const GhostSample&) const = default;
};

struct GhostTrack {
  static constexpr int kSamplesPerSecond = 30;

  int Level = 0;
  std::string Vehicle;                 // Bike, Car, FlyChair or MotorBike
  std::vector<std::string> Parts;      // paths under the vehicle
  std::vector<float> CheckPoints;      // the level clock at check point 1, 2, ...
  std::vector<GhostSample> Samples;    // in clock order

  bool operator==(const GhostTrack&) const = default;

  /// The pose of the whole ghost at `clock`; an empty sample without samples.
  GhostSample PoseAt(float clock) const;
};

}  // namespace crash
