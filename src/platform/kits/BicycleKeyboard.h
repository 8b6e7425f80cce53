#pragma once
// The keyboard as a bicycle's controls: writes the scene's BicycleControlHub every frame in which
// a riding key is held or was just let go (so a held on-screen stick is not overwritten while the
// keys rest).
//
//   W / S, Up / Down     Vertical: pedal / brake (the input layer's smoothed "Vertical" axis)
//   A / D, Left / Right  Horizontal: steer (the smoothed "Horizontal" axis)
//   I / K                VerticalMassShift: lean forward / back
//   J / L                HorizontalMassShift: lean left / right
//   X                    rearBrakeOn
//   C                    reverse
//   R                    restartBike (on the frame the key goes down)
//   T                    fullRestartBike (on the frame the key goes down)
//
// Put it anywhere in the scene (the bicycle's tree is a good place). Main thread only.

#include "platform/engine/Component.h"

namespace crash {

class BicycleControlHub;

class BicycleKeyboard : public Component {
 public:
  void Update() override;

 private:
  bool m_Wrote = false;
};

}  // namespace crash
