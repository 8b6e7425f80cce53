#pragma once
// Holds a float parameter of the Animator on its object at a value: set every frame, so an
// Animator that starts afresh (a pooled vehicle shown again) gets it back at once. A seated
// rider that only rides along sets "Speed" to 0 with it and rests instead of pedalling.

#include <string>

#include "platform/engine/Component.h"

namespace crash {

class AnimatorFloat : public Component {
 public:
  std::string Parameter;
  float Value = 0;

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};

}  // namespace crash
