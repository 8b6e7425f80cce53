#pragma once
// Told once when a press on the widget starts to drag: the pointer moved past the drag
// threshold, or moved at all when the widget's DragListener waives it. Goes to the object of
// the DragListener that the press found.

#include "platform/widgets/PointerEvent.h"

namespace crash {

class DragBeginListener {
 public:
  virtual ~DragBeginListener() = default;
  virtual void OnDragBegin(const PointerEvent& e) = 0;
};

}  // namespace crash
