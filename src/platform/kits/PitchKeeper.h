#pragma once
// Keeps a rigid body's nose at the pitch of the ground under it, and in the air at the pitch its
// rider leans it to: a body pushed along its own forward (the motorbike) then follows ramps up
// and down, and a jump can be landed well or badly. Each physics step a ray looks down from the
// body for ground within Reach; a spring on the pitch error (Stiffness, newton metres per radian,
// and Damping, per radian per second) turns it about its right axis. It holds only while the
// body's rotation about Y is frozen (the ridden motorbike's), so a body released by a blast
// tumbles freely.
//
// A flight begins when no ground is within Reach and ends when the ground comes within
// TouchDistance (Reach when that is 0), or within Reach once the body has stopped falling (it
// came down askew, on a wheel or its nose, with its origin still high). In flight the pitch held starts level and turns at
// LeanRate × the lean input (Lean: 1 forward, nose down; -1 back), and without a lean it comes
// back towards level at LeanRate, so only a lean held late in a flight lands it askew; the
// landing is judged as the
// flight ends: the angle between the body's pitch and the ground's slope, taken once with
// TakeLanding (not over a loose body, such as a tumbling crate, whose tilt is no slope, nor after
// a "flight" that never fell kLandingFall, such as a vehicle held up in the air and set down). Put it beside the RigidBody. Main thread only.

#include <optional>

#include "platform/engine/Component.h"

namespace crash {

class RigidBody;

class PitchKeeper : public Component {
 public:
  float Stiffness = 60000;
  float Damping = 12000;
  /// Metres below the body's origin the ground counts as under it.
  float Reach = 1.5f;
  /// Metres below the body's origin at which the ground ends a flight; 0: Reach.
  float TouchDistance = 0;
  /// Degrees per second the pitch held in flight turns at full lean.
  float LeanRate = 90;
  /// Metres per second of fall under which a body over ground within Reach has come down.
  static constexpr float kStoppedFalling = 0.5f;
  /// Metres per second a flight must have fallen at for its landing to be judged.
  static constexpr float kLandingFall = 2;

  /// The rider's lean from now on, -1 (back) to 1 (forward); it acts in flight only.
  void Lean(float input) { m_Lean = input; }
  bool Airborne() const { return m_Airborne; }
  /// Degrees the body's pitch stood off the ground's slope when its last flight ended (+ nose
  /// down), once per landing; nothing before the first landing or after it was taken.
  std::optional<float> TakeLanding();

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  struct Ground {
    float Distance;  // metres below the body's origin
    float Pitch;     // the slope along the body's heading, radians, nose up positive
    bool Loose;      // a body the physics moves (a crate of a pile): its tilt says nothing
  };
  std::optional<Ground> FindGround(const RigidBody& body) const;
  /// The pitch to hold this step (radians, nose up positive), moving in and out of flight.
  float TargetPitch(const RigidBody& body, float pitch);

  float m_Lean = 0;
  bool m_Airborne = false;
  float m_AirPitch = 0;
  float m_Fall = 0;  // the fastest fall of this flight, metres per second
  std::optional<float> m_Landing;
};

}  // namespace crash
