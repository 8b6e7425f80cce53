#pragma once
// The flying chair's forward drive: while its flame burns with gravity off, the rockets hold
// the chair's body against its ground speed at `drag` per second (climbing, it comes to a
// stop), and in flight they push it along the ground, in the body's own heading:
//   - ahead at `cruise` m/s² with the chair's model level, up to `cruise + pitchThrust` with the
//     model pitched fully forward (30 degrees) and down to `cruise - pitchThrust` fully back;
//   - sideways at up to `sideThrust` m/s² with the model rolled fully (10 degrees) to that side.
// The model is the object tagged "FlyChair" below the body, tilted by the in-game form from the
// chair's stick; its tilt is read from its up direction in the body's axes. The height is the
// flight's (frozen), so only the level part of the push counts. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class ChairRocket final : public Component {
 public:
  /// The model's tilt at full stick, degrees: pitch (about its X) and roll (about its Z).
  static constexpr float kFullPitchDegrees = 30;
  static constexpr float kFullRollDegrees = 10;

  float cruise = 6;
  float pitchThrust = 6;
  float sideThrust = 8;
  float drag = 0.6f;

  /// How far the model is tilted, as shares of the full tilt: x rolled to the right, y pitched
  /// forward (-1..1 each).
  Vec2 Tilt() const;

  void FixedUpdate() override;
};

}  // namespace crash
