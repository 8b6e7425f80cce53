/*
 * Each Update passes from the input axes to the animator and then to the node, so a frame without
 * a walk still resets "Speed" before returning.
 */
#include "ragdoll/CharacterMovement.h"

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"

namespace crash {

void CharacterMovement::Start() { anim = GetComponent<Animator>(); }

bool CharacterMovement::Walks(float h, float v) { return v <= -0.5f || h <= -0.5f || h >= 0.5f || v >= 0.5f; }

void CharacterMovement::Update() {
  const Input& input = GetWorld().GetInput();
  const float h = input.GetAxis("Horizontal");
  const float v = input.GetAxis("Vertical");
  moveDirection = {h, 0, v};
  const bool walks = Walks(h, v);
  if (anim) anim->SetFloat("Speed", walks ? 1.0f : 0.0f);
  if (!walks) return;
  const float dt = GetWorld().GetTime().DeltaTime();
  Node& node = GetNode();
  const Vec3 facing = moveDirection - node.Forward();
  // Skipped when the difference is almost zero, as it then has no direction to look along.
  if (facing.SqrLength() > 1e-6f) node.SetRotation(Slerp(node.Rotation(), Quat::LookRotation(facing), dt * turnSpeed));
  node.SetPosition(node.Position() + node.Forward() * (walkSpeed * dt));
}

}  // namespace crash
