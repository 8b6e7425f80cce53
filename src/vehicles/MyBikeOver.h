#pragma once
// On the bicycle: notes whether what stays in its trigger is drivable ground. IsGround follows
// the last collider reported in a physics step (true when it is tagged "Ground"). Nothing in the
// game reads it.

#include "platform/engine/Component.h"

namespace crash {

class SceneObject;

class MyBikeOver final : public Component {
 public:
  /// Its own object, stored at start.
  SceneObject* Bike = nullptr;
  bool IsGround = false;

  void Start() override;
  void OnTriggerStay(Collider& other) override;
};

}  // namespace crash
