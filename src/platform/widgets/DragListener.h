#pragma once
// Told every frame the pointer moves while dragging the widget (also in the frame the drag
// begins). A press finds its drag target as the nearest object up the hit widget's chain with
// a DragListener.

#include "platform/widgets/PointerEvent.h"

namespace crash {

class DragListener {
 public:
  virtual ~DragListener() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
  /// False: the drag begins with the first movement instead of after the drag threshold
  /// (sliders and sticks follow the finger at once).
  virtual bool UsesDragThreshold() const { return true; }
};

}  // namespace crash
