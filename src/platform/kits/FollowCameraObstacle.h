#pragma once
// Scenery the follow camera must not look through: a box in its object's space (so it turns
// and scales with the object) that only the camera sees. Trees, gates and banners carry no
// solid collider, so the rider rides under and past them freely, yet the camera still stops
// short of them instead of filling the picture with a trunk or a beam.
//
// Enabled obstacles register with their world; FirstHit asks every obstacle of one world.
// Main thread only.

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class World;

class FollowCameraObstacle : public Component {
 public:
  /// The box, in the object's local space.
  Vec3 Center;
  Vec3 Size{1, 1, 1};

  ~FollowCameraObstacle() override;
  void OnEnable() override;
  void OnDisable() override;

  /// How far along the segment from → to (0 to 1) it first enters an enabled obstacle of
  /// `world`; none when it is clear. A segment starting inside a box ignores that box.
  static std::optional<float> FirstHit(const World& world, Vec3 from, Vec3 to);

 private:
  std::optional<float> Hit(Vec3 from, Vec3 to) const;
};

}  // namespace crash
