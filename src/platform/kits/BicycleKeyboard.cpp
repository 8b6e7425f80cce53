/*
 * Polls the riding keys each Update and copies them into the world's BicycleControlHub as one set.
 * m_Wrote carries over whether the last frame had input, so one further write of resting values
 * follows the last active frame and then the hub is left to other writers.
 */
#include "platform/kits/BicycleKeyboard.h"

#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/kits/BicycleControlHub.h"

namespace crash {
namespace {

// Opposite keys held together cancel to 0.
float KeyPair(const Input& input, const char* negative, const char* positive) {
  return (input.GetKey(positive) ? 1.0f : 0.0f) - (input.GetKey(negative) ? 1.0f : 0.0f);
}

}  // namespace

void BicycleKeyboard::Update() {
  BicycleControlHub* hub = BicycleControlHub::Find(GetWorld());
  if (!hub) return;
  const Input& input = GetWorld().GetInput();
  const float vertical = input.GetAxis("Vertical");
  const float horizontal = input.GetAxis("Horizontal");
  const float forwardShift = KeyPair(input, "K", "I");
  const float sideShift = KeyPair(input, "J", "L");
  const bool brake = input.GetKey("X");
  const bool reverse = input.GetKey("C");
  const bool active = vertical != 0 || horizontal != 0 || forwardShift != 0 || sideShift != 0 || brake || reverse;
  if (active || m_Wrote) {
    hub->Vertical = vertical;
    hub->Horizontal = horizontal;
    hub->VerticalMassShift = forwardShift;
    hub->HorizontalMassShift = sideShift;
    hub->rearBrakeOn = brake;
    hub->reverse = reverse;
  }
  m_Wrote = active;
  // Restarts are only raised here, never lowered, so a resting key cannot cancel a pending
  // request.
  if (input.GetKeyDown("R")) hub->restartBike = true;
  if (input.GetKeyDown("T")) hub->fullRestartBike = true;
}

}  // namespace crash
