#pragma once
// Starting tweens: a node's local rotation or local height changed smoothly over a duration of
// scaled game time, out-quad by default. Start values are taken when the tween starts. See
// TweenSystem for when tweens run and end, TweenHandle for setting them up and stopping them.
//
//   Tween::LocalRotation(model, {0, q.z, -30}, 1);
//   Tween::LocalHeight(chair, chair.Position().y + 2, 2).OnComplete([this] { ChangeIsFly(); });

#include "platform/engine/Math.h"
#include "platform/kits/TweenHandle.h"

namespace crash {

class Node;

class Tween {
 public:
  /// Turns the node's local rotation to the Euler angles `eulerDegrees` (Z, then X, then Y)
  /// over `seconds`, the shortest way round: from 350 to 10 degrees it turns 20 degrees through 0.
  static TweenHandle LocalRotation(Node& node, Vec3 eulerDegrees, float seconds);
  /// Moves the node's local Y to `height` metres over `seconds`; X and Z are left as they are
  /// each step, so other code may move them meanwhile.
  static TweenHandle LocalHeight(Node& node, float height, float seconds);
};

}  // namespace crash
