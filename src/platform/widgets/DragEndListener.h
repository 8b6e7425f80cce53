#pragma once
// Told when the primary button comes up after a drag of the widget began.

#include "platform/widgets/PointerEvent.h"

namespace crash {

class DragEndListener {
 public:
  virtual ~DragEndListener() = default;
  virtual void OnDragEnd(const PointerEvent& e) = 0;
};

}  // namespace crash
