/*
 * Evaluates quadratic easing curves in closed form.
 */
#include "platform/kits/Ease.h"

#include "platform/engine/Math.h"

namespace crash {

float EaseValue(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // Both halves give 0.5 at t = 0.5, so the curve has no jump.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

}  // namespace crash
