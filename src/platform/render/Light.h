#pragma once
// The scene's sun: a directional light shining along its node's +Z, plus the ambient light that
// fills the shadowed sides: the sky's from above, the ground's bounce from below, blended by
// which way a face looks. The renderer uses the first enabled light it finds; without one it
// lights the scene with a default sun from above.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class Light : public Component {
 public:
  /// Colour (display values) and brightness of the sunlight.
  Color LightColor{1.0f, 0.96f, 0.88f, 1};
  float Intensity = 1;
  /// Light from the sky, in full on faces looking up.
  Color Ambient{0.56f, 0.61f, 0.70f, 1};
  /// Light bounced off the ground, in full on faces looking down: warmer and darker than the sky's.
  Color GroundAmbient{0.40f, 0.35f, 0.29f, 1};
};

}  // namespace crash
