#pragma once
// A button that knows it is held: isDown is true from the pointer going down on it until the
// pointer comes up. Nothing in the game reads it.

#include "platform/engine/Component.h"
#include "platform/widgets/PointerDownListener.h"
#include "platform/widgets/PointerUpListener.h"

namespace crash {

class LongTouchButton final : public Component, public PointerDownListener, public PointerUpListener {
 public:
  bool isDown = false;

  void OnPointerDown(const PointerEvent&) override { isDown = true; }
  void OnPointerUp(const PointerEvent&) override { isDown = false; }
};

}  // namespace crash
