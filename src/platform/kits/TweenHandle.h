#pragma once
// A handle on a tween, for setting it up and stopping it. Safe to keep and use after the tween
// has ended, been killed, or its world is gone: it then does nothing and reports inactive.
//
//   Tween::LocalHeight(chair, y + 2, 2).OnComplete([this] { ChangeIsFly(); });
//   TweenHandle lean = Tween::LocalRotation(model, {0, 0, -30}, 1).SetEase(Ease::Linear);
//   lean.Kill();   // stops it where it is, without its callback

#include <functional>
#include <memory>

#include "platform/kits/Ease.h"

namespace crash {

struct TweenState;

class TweenHandle {
 public:
  /// A handle on nothing.
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> state) : m_State(std::move(state)) {}

  /// Still running (not completed, not killed).
  bool IsActive() const;
  /// Stops the tween where it is; its completion callback never runs.
  void Kill();
  /// The curve of the rest of the tween (out-quad unless set).
  TweenHandle& SetEase(Ease ease);
  /// Runs once when the tween completes, inside the tween system's step; not when it is killed
  /// or its object is destroyed or deactivated first. Replaces an earlier callback.
  TweenHandle& OnComplete(std::function<void()> callback);

 private:
  std::shared_ptr<TweenState> Live() const;
  std::weak_ptr<TweenState> m_State;
};

}  // namespace crash
