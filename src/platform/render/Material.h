#pragma once
// How one submesh looks: a base colour lit by the scene's sun, with a little specular shine.

#include "platform/engine/Math.h"

namespace crash {

struct Material {
  /// The colour as it shows in full sunlight (display values, like a colour picker's); an alpha
  /// below 1 draws the submesh blended, after every opaque one.
  Color BaseColor{0.8f, 0.8f, 0.8f, 1};
  /// Strength of the sun's highlight, 0 (matte) to 1 (glossy).
  float Specular = 0.2f;
};

}  // namespace crash
