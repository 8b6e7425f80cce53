#pragma once
// A cannon ball: touching the vehicle body ("Player") it shows its explosion, announces the hit
// (EventBulletAttack, at once) and blows the body away; touching a rider body part ("Person") it
// blows that away. The ball stays until the cannon's timed destruction.

#include "platform/engine/Component.h"

namespace crash {

class SceneObject;

class Bullet : public Component {
 public:
  /// Magnitude of the explosion force, newtons (applied over one fixed step).
  float power = 1000000;
  /// Radius of the explosion, metres.
  float radius = 5;
  /// The explosion effect below the ball, activated on a hit with the vehicle. Not owned.
  SceneObject* Explosion = nullptr;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace crash
