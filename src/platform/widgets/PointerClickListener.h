#pragma once
// Told when the primary button went down and came up over the same widget (the nearest
// object up the chain with a click listener, both times), unless a drag of another widget took over.

#include "platform/widgets/PointerEvent.h"

namespace crash {

class PointerClickListener {
 public:
  virtual ~PointerClickListener() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

}  // namespace crash
