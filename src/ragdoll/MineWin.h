#pragma once
// The character mine's finish: a trigger volume that reports a win when an object of layer 13
// enters it.

#include "platform/engine/Component.h"

namespace crash {

class MineLevelManager;

class MineWin : public Component {
 public:
  MineLevelManager* manager = nullptr;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace crash
