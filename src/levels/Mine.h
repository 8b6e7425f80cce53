#pragma once
// A mine: a small trigger volume on a level object. Present in about half of the level's loads
// (drawn once, when it starts); when the vehicle body touches it, it announces the hit
// (EventBulletAttack, at once), blows the body away and disappears. Rider body parts that touch it
// are blown away too and leave it armed.

#include "platform/engine/Component.h"

namespace crash {

class RigidBody;

class Mine : public Component {
 public:
  /// Magnitude of the explosion force, newtons (applied over one fixed step).
  float power = 1000000;
  /// Radius of the explosion, metres.
  float radius = 5;

  /// Draws the mine's presence, then arms the parts below it whose names start with "dileiACT".
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void HitVehicle(Collider& other);
  void HitRider(Collider& other);
};

}  // namespace crash
