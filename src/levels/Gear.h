#pragma once
// Turns its object at a constant rate about its local Z axis, in scaled game time (so it slows
// down with the game and stops while paused).

#include "platform/engine/Component.h"

namespace crash {

class Gear : public Component {
 public:
  /// Degrees per second of scaled game time.
  float rotateSpeed = 50;

  void Update() override;
};

}  // namespace crash
