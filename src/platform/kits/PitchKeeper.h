#pragma once
// Keeps a rigid body's nose at the pitch of the ground under it, and level in the air: a body
// pushed along its own forward (the motorbike) then follows ramps up and down and never points
// its push at the sky after a jump. Each physics step a ray looks down from the body for ground
// within Reach; a spring on the pitch error (Stiffness, newton metres per radian, and Damping,
// per radian per second) turns it about its right axis. It holds only while the body's rotation
// about Y is frozen (the ridden motorbike's), so a body released by a blast tumbles freely.
// Put it beside the RigidBody.
// Main thread only.

#include "platform/engine/Component.h"

namespace crash {

class RigidBody;

class PitchKeeper : public Component {
 public:
  float Stiffness = 60000;
  float Damping = 12000;
  /// Metres below the body's origin the ground counts as under it.
  float Reach = 1.5f;

  void FixedUpdate() override;

 private:
  /// The pitch to hold, radians (nose up positive).
  float TargetPitch(const RigidBody& body) const;
};

}  // namespace crash
