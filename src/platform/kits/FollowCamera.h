#pragma once
// A camera rig that follows a target from behind and above and keeps another (or the same)
// target in view, easing towards both so hard landings and flips do not shake the picture.
//
// Each LateUpdate (after physics, routines and tweens have placed everything):
//   1. the wanted position is Distance metres behind the target along its heading (its forward
//      direction flattened onto the ground; the last heading is kept while it points straight up
//      or down), Height metres above it and Side metres to its right, so a ramp shows its rise
//      and a blade shows its face; with AvoidObstacles the segment from the target to that point
//      stops short of solid geometry and of FollowCameraObstacle scenery, so neither walls nor
//      trees nor gates come between
//   2. the node moves a fraction 1 − e^(−PositionDamping × dt) of the way there
//   3. it turns the same way (RotationDamping) towards looking at the look-at target, or, when
//      none is set, at the point LookAhead metres ahead of the target along its heading, so the
//      picture shows what is coming rather than the rider's back
// dt is the scaled frame time: slow motion slows the camera with the game, and at time scale 0
// it holds still. A damping of 0 moves (or turns) all the way at once. Without a target the
// node stays where it is and only turns; without either target nothing happens. Targets are
// held by id: a destroyed target simply stops counting.
//
// Put it on the camera's object or on a rig object the camera hangs from. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class FollowCamera : public Component {
 public:
  /// Metres behind the target along its heading.
  float Distance = 6;
  /// Metres above the target.
  float Height = 2.5f;
  /// Metres to the right of the target's heading.
  float Side = 0;
  /// Metres ahead of the target, along its heading, that the camera looks at (no look-at target).
  float LookAhead = 0;
  /// Per second; higher follows more tightly, 0 rigidly.
  float PositionDamping = 4;
  float RotationDamping = 6;
  /// Keep solid colliders (not the target's own) from coming between target and camera.
  bool AvoidObstacles = false;

  SceneObject* Target() const;
  void SetTarget(SceneObject* target);
  /// What to look at; null: the target.
  SceneObject* LookAtTarget() const;
  void SetLookAtTarget(SceneObject* lookAt);

  /// Puts the node where it is heading, at once (after a teleport or a new target).
  void SnapToTarget();
  /// Shakes the picture for `seconds` of real time (slow motion does not stretch it), by up to
  /// `metres` at first, dying away; a new shake replaces one still going.
  void Shake(float seconds, float metres);

  void LateUpdate() override;

 private:
  SceneObject* Live(ObjectId id) const;
  /// Where the node is heading for; false without a target.
  bool WantedPosition(Vec3& position);
  Vec3 AvoidObstacle(const SceneObject& target, Vec3 wanted) const;
  /// The point to turn towards; false with neither target.
  bool AimPoint(Vec3& point) const;
  void Follow(float positionBlend, float rotationBlend);

  /// This frame's shake offset (world, metres), and what is left of the shake.
  Vec3 ShakeOffset(float realSeconds);

  ObjectId m_Target = 0;
  ObjectId m_LookAt = 0;
  Vec3 m_Heading = Vec3::Forward();
  Vec3 m_ShakeApplied;
  float m_ShakeSeconds = 0;
  float m_ShakeLeft = 0;
  float m_ShakeMetres = 0;
};

}  // namespace crash
