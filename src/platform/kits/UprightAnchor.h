#pragma once
// A point that rides along with its parent without its pitch and roll: each frame (before the
// cameras move) its world pose becomes the parent's position plus its resting offset turned by
// the parent's heading alone, facing along that heading. While the parent is tipped far over
// (a flip, a fall) its heading cannot be trusted, and the last good one is kept. A follow camera
// aimed at it stays behind a vehicle that flips or rolls instead of swinging round with it.
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class UprightAnchor : public Component {
 public:
  /// Beyond this tilt from upright (degrees) the parent's heading is not followed.
  static constexpr float kTrustedTilt = 60;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Vec3 m_Offset;
  float m_Heading = 0;
};

}  // namespace crash
