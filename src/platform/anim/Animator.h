#pragma once
// The animation controller component: runs an AnimatorController on the bones below its object.
//
// Each Update it advances every layer by the frame's scaled game time, takes at most one
// transition per layer, blends the layers (base first; override layers slerp towards their pose
// within their mask, additive layers add their difference from the rest pose) and writes the
// result to the bones. Clip events of the base layer's state go to this object as messages.
//
// Timing: a state plays at its Speed × its speed parameter × the Animator's Speed (unless the
// state opts out of the last). Cross-fades run on game time alone, so a transition started while
// the Animator's Speed is 0 still completes: a rider hit while coasting falls into the death pose.
//
// Current state: the state a layer is in, or is fading into; its transitions are the ones tried.
// While fading only any-state transitions may interrupt; the fade then starts from the pose shown.
//
// Disabling and enabling again (a pooled rider shown again) starts afresh from the default states
// with the parameters at their defaults, unless KeepStateOnDisable.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorParameters.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/BoneBinding.h"
#include "platform/engine/Component.h"

namespace crash {

class Animator : public Component {
 public:
  /// The controller file to load when woken, through the world's AnimationAssets
  /// (Animations/<ControllerName>.controller.json). Ignored once SetController was called.
  std::string ControllerName;
  /// Global playback speed; 0 freezes every state that uses it.
  float Speed = 1;
  bool KeepStateOnDisable = false;

  /// Runs `controller` (null: nothing) from its default states; binds the bones below this object.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return m_Controller.get(); }

  void SetFloat(std::string_view name, float value) { m_Parameters.SetFloat(name, value); }
  void SetInteger(std::string_view name, int value) { m_Parameters.SetInteger(name, value); }
  void SetBool(std::string_view name, bool value) { m_Parameters.SetBool(name, value); }
  void SetTrigger(std::string_view name) { m_Parameters.SetTrigger(name); }
  void ResetTrigger(std::string_view name) { m_Parameters.ResetTrigger(name); }
  float GetFloat(std::string_view name) const { return m_Parameters.GetFloat(name); }
  int GetInteger(std::string_view name) const { return m_Parameters.GetInteger(name); }
  bool GetBool(std::string_view name) const { return m_Parameters.GetBool(name); }
  bool HasParameter(std::string_view name) const { return m_Parameters.Has(name); }

  std::size_t LayerCount() const { return m_Layers.size(); }
  /// Where `layer` stands now (an empty record for a layer that does not exist).
  AnimatorStateInfo GetCurrentStateInfo(std::size_t layer = 0) const;
  /// The current state's name; "" without a controller.
  const std::string& CurrentStateName(std::size_t layer = 0) const;
  bool IsInState(std::string_view state, std::size_t layer = 0) const { return CurrentStateName(layer) == state; }
  bool IsInTransition(std::size_t layer = 0) const;
  /// How far the running cross-fade is, 0..1 (1 when none runs).
  float TransitionProgress(std::size_t layer = 0) const;
  float GetLayerWeight(std::size_t layer) const;
  void SetLayerWeight(std::size_t layer, float weight);

  /// Jumps to `state` at `normalizedTime`, cancelling any fade; an unknown state is warned and ignored.
  void Play(std::string_view state, std::size_t layer = 0, float normalizedTime = 0);
  /// Fades to `state` over `seconds` of game time.
  void CrossFade(std::string_view state, float seconds, std::size_t layer = 0);

  /// Advances by `deltaSeconds` of game time, takes transitions and poses the bones (Update calls
  /// it with the frame's scaled time).
  void Advance(float deltaSeconds);
  const BoneBinding& Binding() const { return m_Binding; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Cursor {
    int State = -1;
    float Normalized = 0;
  };
  struct LayerRuntime {
    Cursor Current;
    Cursor Source;
    bool Fading = false;
    bool FadeFromSnapshot = false;  // an interrupted fade starts from the pose last shown
    Pose Snapshot;
    float FadeElapsed = 0;
    float FadeDuration = 0;
    float Weight = 1;
    std::vector<bool> Mask;  // per bound bone; empty: every bone
    Pose Output;             // the layer's pose last computed
    float OutputWeight = 0;  // how much of Output the layer applies (fading to or from no motion)
  };
  struct PendingEvents {
    const AnimationClip* Clip;
    float From, To;  // seconds of unwrapped play time
  };

  std::string Owner() const;
  void Reset();
  void BindLayers();
  float StateSpeed(const AnimatorState& state) const;
  float StateLength(const AnimatorState& state) const;
  void AdvanceCursor(Cursor& cursor, std::size_t layer, float deltaSeconds, bool collectEvents);
  void TakeTransition(std::size_t layer, float previousNormalized);
  void StartTransition(std::size_t layer, int toState, float duration);
  bool SampleState(const AnimatorState& state, float normalized, Pose& pose) const;
  void ComputeLayer(std::size_t layer);
  void ApplyLayers();

  std::shared_ptr<const AnimatorController> m_Controller;
  bool m_ControllerGiven = false;
  bool m_WasEnabled = false;
  AnimatorParameters m_Parameters;
  BoneBinding m_Binding;
  std::vector<LayerRuntime> m_Layers;
  std::vector<PendingEvents> m_Events;
};

}  // namespace crash
