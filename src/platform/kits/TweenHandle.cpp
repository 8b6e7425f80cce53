/*
 * Reaches a tween through a weak pointer, so a kept handle does not keep the tween alive; its
 * calls go through Live(), which turns them into no-ops once the tween has ended.
 */
#include "platform/kits/TweenHandle.h"

#include "platform/kits/TweenState.h"

namespace crash {

std::shared_ptr<TweenState> TweenHandle::Live() const {
  auto state = m_State.lock();
  return state && !state->Ended ? state : nullptr;
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }

void TweenHandle::Kill() {
  if (auto state = Live()) state->Ended = true;
}

// The new curve is applied to the time already run, so a switch midway can make the value jump: at
// half time out-quad gives 0.75, linear 0.5.
TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto state = Live()) state->Curve = ease;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto state = Live()) state->Completed = std::move(callback);
  return *this;
}

}  // namespace crash
