#pragma once
// The frame system that runs every tween of a world, after timed routines and delayed calls
// (AfterRoutines), on scaled game time: slow motion stretches tweens, time scale 0 holds them.
//
// Each step, in the order the tweens were started: a tween whose object has been destroyed or
// deactivated (or is waiting to be destroyed) is killed silently; the others advance by the
// scaled delta and write their node; one that reaches its end writes the exact target and then
// runs its completion callback. Tweens started during the step (from a callback, say) first
// advance in the next one. Tweens on the same node and property all run; the one started last
// writes last, so it wins.
//
// Reach it through Of(world), which adds it to the world on first use. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/kits/TweenHandle.h"

namespace crash {

class World;
struct TweenState;

class TweenSystem : public FrameSystem {
 public:
  /// Where the system sits among the frame systems: after all the others, so that adding it on
  /// first use from inside another system's step (a button handler starting the first tween)
  /// never shifts the systems the world is walking through.
  static constexpr int kFrameOrder = 1000000;

  explicit TweenSystem(World& world) : m_World(world) {}

  /// The world's tween system, added when it has none.
  static TweenSystem& Of(World& world);

  /// Starts running `state` (its start values already taken); a tween of no duration writes
  /// its target at once and completes at the next step.
  TweenHandle Start(std::shared_ptr<TweenState> state);

  void AfterRoutines(float scaledDeltaSeconds) override;

  /// Tweens not yet completed or killed.
  std::size_t ActiveCount() const;

 private:
  /// Advances one tween; true when it completed in this step (its callback is due).
  bool Advance(TweenState& tween, float deltaSeconds);

  World& m_World;
  std::vector<std::shared_ptr<TweenState>> m_Tweens;
};

}  // namespace crash
