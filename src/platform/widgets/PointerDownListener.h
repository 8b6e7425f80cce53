#pragma once
// Told when the primary button goes down over the widget: the nearest object up the hit
// widget's chain that has such a listener hears it.

#include "platform/widgets/PointerEvent.h"

namespace crash {

class PointerDownListener {
 public:
  virtual ~PointerDownListener() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};

}  // namespace crash
