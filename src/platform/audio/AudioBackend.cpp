/*
 * Brings playback parameters into range, replacing NaN and infinities before clamping, as a NaN
 * has no order to clamp by.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace crash {
namespace {
float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
}  // namespace

PlayParams PlayParams::Sanitized() const {
  const PlayParams defaults;
  PlayParams p = *this;
  // An infinite volume of either sign becomes the default 1, not the nearer limit.
  p.Volume = Clamp01(FiniteOr(Volume, defaults.Volume));
  p.FadeInSeconds = std::max(0.0f, FiniteOr(FadeInSeconds, 0));
  p.SpatialBlend = Clamp01(FiniteOr(SpatialBlend, defaults.SpatialBlend));
  p.MaxDistance = FiniteOr(MaxDistance, defaults.MaxDistance);
  // One bad coordinate resets the whole position.
  const bool finitePosition = std::isfinite(Position.x) && std::isfinite(Position.y) && std::isfinite(Position.z);
  if (!finitePosition) p.Position = defaults.Position;
  return p;
}

}  // namespace crash
