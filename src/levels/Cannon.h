#pragma once
// A cannon watching its trigger volume: while a rider body part ("Person") is inside, it turns its
// barrel towards it and, each time `timer` runs out, fires a cannon ball from its muzzle. The
// timer counts only while a body part is inside and keeps its value between visits.

#include <string>

#include "platform/engine/Component.h"

namespace crash {

class SceneObject;

class Cannon : public Component {
 public:
  /// Seconds between shots while a rider body part is inside.
  static constexpr float kReloadSeconds = 5;
  /// Seconds a fired ball lives.
  static constexpr float kBallLifetimeSeconds = 2;

  /// The cannon ball's template file, relative to GameMain ("Levels/Bullet.tmpl"); its root
  /// carries a rigid body and a Bullet.
  std::string Bullet;
  /// The barrel, turned to look at the target. Not owned.
  SceneObject* PaoTong = nullptr;
  /// The muzzle: shots start at its position and rotation and leave along its +Z. Not owned.
  SceneObject* Fire = nullptr;
  /// Muzzle speed of a ball, metres per second.
  float Speed = 100;
  /// Seconds of presence until the next shot.
  float timer = kReloadSeconds;

  void OnTriggerStay(Collider& other) override;

 private:
  void Shoot();
};

}  // namespace crash
