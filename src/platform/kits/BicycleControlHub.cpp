/*
 * Resets the inputs and finds the hub readers share; Find falls back to an inactive hub only when
 * no active one exists.
 */
#include "platform/kits/BicycleControlHub.h"

#include "platform/engine/World.h"

namespace crash {

void BicycleControlHub::Clear() {
  Vertical = Horizontal = VerticalMassShift = HorizontalMassShift = 0;
  rearBrakeOn = restartBike = fullRestartBike = reverse = false;
}

BicycleControlHub* BicycleControlHub::Find(const World& world) {
  if (auto* active = world.FindObjectOfType<BicycleControlHub>()) return active;
  return world.FindObjectOfType<BicycleControlHub>(true);
}

}  // namespace crash
