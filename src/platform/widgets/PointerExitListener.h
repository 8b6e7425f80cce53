#pragma once
// Told when the pointer leaves the widget and its children (or a finger lifts off it).

#include "platform/widgets/PointerEvent.h"

namespace crash {

class PointerExitListener {
 public:
  virtual ~PointerExitListener() = default;
  virtual void OnPointerExit(const PointerEvent& e) = 0;
};

}  // namespace crash
