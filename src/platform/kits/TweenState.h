#pragma once
// What one running tween knows: the node it drives (by its object's id, so a destroyed object
// is noticed rather than touched), the change, its timing and its completion callback. Shared
// between the tween system, which runs it, and the handles given out for it.

#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/kits/Ease.h"

namespace crash {

enum class TweenProperty { LocalRotation, LocalHeight };

struct TweenState {
  ObjectId Owner = 0;
  TweenProperty Property = TweenProperty::LocalRotation;
  Quat FromRotation, ToRotation;
  float FromHeight = 0, ToHeight = 0;
  /// Seconds of scaled game time.
  float Duration = 0;
  float Elapsed = 0;
  Ease Curve = Ease::OutQuad;
  std::function<void()> Completed;
  /// Completed or killed: it changes nothing more and its handles are inactive.
  bool Ended = false;
};

}  // namespace crash
