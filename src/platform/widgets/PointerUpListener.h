#pragma once
// Told when the primary button comes up after a press that began over the widget,
// wherever the pointer is by then.

#include "platform/widgets/PointerEvent.h"

namespace crash {

class PointerUpListener {
 public:
  virtual ~PointerUpListener() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};

}  // namespace crash
