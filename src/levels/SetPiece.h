#pragma once
// A set piece built from physics props (a pile of crates, a seesaw, a rolling log, a falling
// bridge, a swinging beam): whenever its level is opened (Level::Init), the rigid bodies below it
// go back to where the scene put them, at rest, so every ride meets the piece whole.
//
// With `holdUntilNear` its bodies wait, kinematic, until the vehicle ("Player") enters the set
// piece's own trigger, and are let go `releaseDelay` seconds of game time later: a log starts to
// roll down at the rider, a bridge falls from under one who is too slow.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class RigidBody;

class SetPiece : public Component {
 public:
  bool holdUntilNear = false;
  float releaseDelay = 0;

  /// Puts every body back where it started, at rest (held again when the piece waits).
  void Reset();
  /// The bodies have been let go (always, for a piece that does not wait).
  bool Released() const { return m_Released; }

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  struct StartPose {
    ObjectId Object;
    Vec3 Position;
    Quat Rotation;
  };
  std::vector<RigidBody*> Bodies() const;
  void Hold(bool held);

  std::vector<StartPose> m_Poses;
  bool m_Released = true;
  bool m_Triggered = false;
  float m_Countdown = 0;
};

}  // namespace crash
