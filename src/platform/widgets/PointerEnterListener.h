#pragma once
// Told when the pointer comes over the widget or one of its children (each object of the
// newly hovered chain hears it once, the deepest first).

#include "platform/widgets/PointerEvent.h"

namespace crash {

class PointerEnterListener {
 public:
  virtual ~PointerEnterListener() = default;
  virtual void OnPointerEnter(const PointerEvent& e) = 0;
};

}  // namespace crash
