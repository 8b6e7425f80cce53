#pragma once
// Direct keyboard steering of a test character: past half of either axis it turns towards the
// input and sets the animation's "Speed" to 1, else to 0. Our test character has no clip that
// carries it forward, so while "Speed" is 1 it also walks at walkSpeed along its facing.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class Animator;

class CharacterMovement : public Component {
 public:
  float turnSpeed = 10;
  /// Metres per second while walking.
  float walkSpeed = 1.2f;

  void Start() override;
  void Update() override;

  /// Whether the axes ask for a walk (each must reach half way).
  static bool Walks(float horizontal, float vertical);

 private:
  Animator* anim = nullptr;
  Vec3 moveDirection;
};

}  // namespace crash
