#pragma once
// A character mine: a trigger volume that blows apart the character whose limb touches it. It
// stays armed for the next one.

#include "platform/engine/Component.h"

namespace crash {

class MineScript : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace crash
