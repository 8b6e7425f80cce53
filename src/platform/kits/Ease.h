#pragma once
// Easing curves for tweens: how far along its change a tween is at a fraction of its duration.

namespace crash {

enum class Ease {
  Linear,
  /// Starts slowly, speeds up.
  InQuad,
  /// Starts fast, slows down to the end: the default of every tween.
  OutQuad,
  /// Slow at both ends.
  InOutQuad,
};

/// The eased progress for `t` in [0, 1] (clamped): 0 at 0, 1 at 1, never beyond either.
float EaseValue(Ease ease, float t);

}  // namespace crash
