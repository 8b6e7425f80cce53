#pragma once
// The rider of a bicycle: plays its stunt animations, keeps its animation in step with the ride
// and is thrown off when the bicycle crashes.
//
// On the rider's root, beside its Animator (and a RiderRagdoll for the crash), seated on the
// bicycle (a BicycleBody above it). Each frame while seated it sets the Animator's float "Lean"
// (-1 left .. 1 right) from the bicycle's lean and the sideways mass-shift input, and "Speed"
// (1 while the bicycle rolls or is pedalled, easing to 0 when it stands: the rider then rests).
//
// PlayStunt fires the Animator trigger of a stunt the game handed over with SetStunts (the kit
// knows no stunt by name); any other name does nothing.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class Animator;
class BicycleBody;

/// A stunt as the game names it, and the Animator trigger that plays it.
struct RiderStunt {
  std::string Name;
  std::string Trigger;
};

class BicycleRider : public Component {
 public:
  /// Metres per second below which a bicycle that is not pedalled counts as standing.
  static constexpr float kStandingSpeed = 0.3f;

  void SetStunts(std::vector<RiderStunt> stunts) { m_Stunts = std::move(stunts); }
  void PlayStunt(std::string_view stunt);
  /// The crash: the rider leaves the bicycle and goes limp (RiderRagdoll), moving as the
  /// bicycle moved; without a ragdoll it just stays where it was thrown.
  void ThrowOff(Vec3 velocity, Vec3 spin);

  void Start() override;
  void Update() override;

 private:
  Animator* GetAnimator() const;
  BicycleBody* Bike() const;

  ObjectId m_Bike = 0;
  float m_Speed = 1;
  std::vector<RiderStunt> m_Stunts;
};

}  // namespace crash
