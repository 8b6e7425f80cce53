#pragma once
// Moves its node every frame along its own axes by the normalised (Horizontal, 0, Vertical) of
// the input axes, at `speed` metres per second of scaled time. No vehicle of the game uses it.

#include "platform/engine/Component.h"

namespace crash {

class BikeController final : public Component {
 public:
  /// Metres per second (scene data).
  float speed = 0;

  void Update() override;
};

}  // namespace crash
