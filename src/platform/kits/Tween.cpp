/*
 * Builds a tween's state from the node's present pose and the wanted target, then hands it to the
 * tween system of the node's world, which keeps it and steps it from then on.
 */
#include "platform/kits/Tween.h"

#include <memory>

#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/kits/TweenState.h"
#include "platform/kits/TweenSystem.h"

namespace crash {
namespace {

std::shared_ptr<TweenState> NewTween(Node& node, TweenProperty property, float seconds) {
  auto state = std::make_shared<TweenState>();
  state->Owner = node.Owner().Id();
  state->Property = property;
  state->Duration = seconds;
  return state;
}

}  // namespace

TweenHandle Tween::LocalRotation(Node& node, Vec3 eulerDegrees, float seconds) {
  auto state = NewTween(node, TweenProperty::LocalRotation, seconds);
  // Read at the call, not at the first step, so a tween begun halfway through another starts from
  // where the node then is.
  state->FromRotation = node.LocalRotation();
  state->ToRotation = Quat::Euler(eulerDegrees);
  return TweenSystem::Of(node.Owner().GetWorld()).Start(std::move(state));
}

TweenHandle Tween::LocalHeight(Node& node, float height, float seconds) {
  auto state = NewTween(node, TweenProperty::LocalHeight, seconds);
  state->FromHeight = node.LocalPosition().y;
  state->ToHeight = height;
  return TweenSystem::Of(node.Owner().GetWorld()).Start(std::move(state));
}

}  // namespace crash
