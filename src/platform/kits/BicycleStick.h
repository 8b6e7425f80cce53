#pragma once
// The on-screen stick as a bicycle's controls: while a finger holds the VirtualJoystick on this
// object, its deflection is written to the scene's BicycleControlHub (up pedals, down brakes,
// sideways steers); letting go clears every input of the hub. Main thread only.

#include "platform/engine/Component.h"

namespace crash {

class BicycleStick : public Component {
 public:
  void Update() override;
  void OnDisable() override;

 private:
  void Release();
  bool m_Held = false;
};

}  // namespace crash
