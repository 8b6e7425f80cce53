/*
 * Holds a world's tweens and moves them on once per AfterRoutines() call. Start() appends to the
 * list, Advance() writes one node and marks a finished tween as ended, and the step then runs its
 * callback. The Ended flag is shared with the handles: Kill() merely sets it, and the entry leaves
 * the list when a step next clears it.
 */
#include "platform/kits/TweenSystem.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/kits/TweenState.h"

namespace crash {
namespace {

void Apply(Node& node, const TweenState& tween, float progress) {
  switch (tween.Property) {
    case TweenProperty::LocalRotation:
      node.SetLocalRotation(progress >= 1 ? tween.ToRotation : Slerp(tween.FromRotation, tween.ToRotation, progress));
      break;
    case TweenProperty::LocalHeight: {
      Vec3 p = node.LocalPosition();
      p.y = progress >= 1 ? tween.ToHeight : Lerp(tween.FromHeight, tween.ToHeight, progress);
      node.SetLocalPosition(p);
      break;
    }
  }
}

// The object a tween drives, while it may still be driven.
SceneObject* LiveOwner(const World& world, const TweenState& tween) {
  SceneObject* object = world.FindObject(tween.Owner);
  return object && !object->IsDestroyRequested() && object->ActiveInHierarchy() ? object : nullptr;
}

}  // namespace

TweenSystem& TweenSystem::Of(World& world) {
  if (auto* system = world.GetService<TweenSystem>()) return *system;
  return world.AddService(std::make_unique<TweenSystem>(world), kFrameOrder);
}

// With no duration the target is written here, so the caller sees it at once; the tween is still
// queued so that its callback runs from the step.
TweenHandle TweenSystem::Start(std::shared_ptr<TweenState> state) {
  if (state->Duration <= 0)
    if (SceneObject* owner = LiveOwner(m_World, *state)) Apply(owner->GetNode(), *state, 1);
  TweenHandle handle(state);
  m_Tweens.push_back(std::move(state));
  return handle;
}

void TweenSystem::AfterRoutines(float scaledDeltaSeconds) {
  // Fixed before the loop: with 3 tweens, one added by a callback takes index 3 and waits for the
  // next step.
  const std::size_t count = m_Tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, so a callback that starts tweens (and grows the list) leaves this one alive.
    const std::shared_ptr<TweenState> tween = m_Tweens[i];
    if (tween->Ended || !Advance(*tween, scaledDeltaSeconds)) continue;
    if (auto callback = std::move(tween->Completed)) callback();
  }
  // Erased after the loop, since removing entries during it would shift the indices still to come.
  std::erase_if(m_Tweens, [](const std::shared_ptr<TweenState>& t) { return t->Ended; });
}

bool TweenSystem::Advance(TweenState& tween, float deltaSeconds) {
  SceneObject* owner = LiveOwner(m_World, tween);
  if (!owner) {
    tween.Ended = true;
    tween.Completed = nullptr;
    return false;
  }
  tween.Elapsed += deltaSeconds;
  // An overrun is cut to 1: duration 2 with 2.5 elapsed gives 1.25, then 1. A zero duration skips
  // the division.
  const float t = tween.Duration > 0 ? std::min(1.0f, tween.Elapsed / tween.Duration) : 1.0f;
  Apply(owner->GetNode(), tween, EaseValue(tween.Curve, t));
  if (t < 1) return false;
  tween.Ended = true;
  return true;
}

std::size_t TweenSystem::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_Tweens.begin(), m_Tweens.end(), [](const std::shared_ptr<TweenState>& t) { return !t->Ended; }));
}

}  // namespace crash
