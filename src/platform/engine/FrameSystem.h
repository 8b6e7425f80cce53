#pragma once
// A service that takes part in the world's frame loop at fixed points (physics, the framework's
// managers, tweens). Systems run in ascending `Order` within each phase.

namespace crash {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// After the components' FixedUpdate of one fixed step: the physics step and contact callbacks.
  virtual void FixedStep(float /*fixedDeltaSeconds*/) {}
  /// Before the scene components' Update: the framework (event bus, procedures, entities, forms).
  virtual void EarlyUpdate(float /*scaledDeltaSeconds*/, float /*unscaledDeltaSeconds*/) {}
  /// After timed routines and delayed calls, before LateUpdate: tweens.
  virtual void AfterRoutines(float /*scaledDeltaSeconds*/) {}
  /// After LateUpdate, before rendering: cameras and anything that follows final poses.
  virtual void BeforeRender() {}
};

}  // namespace crash
