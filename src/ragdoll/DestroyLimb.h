#pragma once
// A loose part that removes itself a while after it appears.

#include "platform/engine/Component.h"

namespace crash {

class DestroyLimb : public Component {
 public:
  float limbDestroyTimer = 15;

  void Start() override;
};

}  // namespace crash
