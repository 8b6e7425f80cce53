/*
 * Feeds the joystick's deflection to the control hub while it is held, with m_Held marking that
 * the hub carries this stick's values.
 */
#include "platform/kits/BicycleStick.h"

#include "platform/engine/World.h"
#include "platform/kits/BicycleControlHub.h"
#include "platform/kits/VirtualJoystick.h"

namespace crash {

void BicycleStick::Update() {
  const VirtualJoystick* stick = GetComponent<VirtualJoystick>();
  if (!stick || !stick->IsHeld()) {
    // Clears once per hold, so an idle stick does not wipe what others write.
    if (m_Held) Release();
    return;
  }
  BicycleControlHub* hub = BicycleControlHub::Find(GetWorld());
  if (!hub) return;
  const Vec2 direction = stick->Direction();
  hub->Vertical = direction.y;
  hub->Horizontal = direction.x;
  m_Held = true;
}

// Otherwise the last deflection would stay in the hub.
void BicycleStick::OnDisable() {
  if (m_Held) Release();
}

void BicycleStick::Release() {
  m_Held = false;
  if (BicycleControlHub* hub = BicycleControlHub::Find(GetWorld())) hub->Clear();
}

}  // namespace crash
