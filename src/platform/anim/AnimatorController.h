#pragma once
// The description of an animation controller: parameters, and layers of states joined by
// transitions. Plain data, checked when loaded (every name resolved to an index), shared by every
// Animator that runs it. The file format is in docs/animation.md.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace crash {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string Name;
  AnimatorParameterType Type = AnimatorParameterType::Float;
  float Default = 0;  // bool and trigger: 0 or 1; int: a whole number
};

enum class AnimatorConditionMode {
  If,        // bool true, trigger set
  IfNot,     // bool false
  Greater,   // float or int above Threshold
  Less,      // float or int below Threshold
  Equals,    // int equal to Threshold
  NotEqual,  // int not equal to Threshold
};

struct AnimatorCondition {
  int Parameter = 0;  // index into AnimatorController::Parameters
  AnimatorConditionMode Mode = AnimatorConditionMode::If;
  float Threshold = 0;
};

/// One motion of a 1D blend: the clip (null: the rest pose) and where it sits on the parameter.
struct BlendMotion {
  std::shared_ptr<const AnimationClip> Clip;
  float Threshold = 0;
};

struct AnimatorState {
  std::string Name;
  /// What the state plays: one clip, a 1D blend of motions (Blend non-empty), or nothing (both
  /// empty: the layer adds nothing while in this state).
  std::shared_ptr<const AnimationClip> Clip;
  int BlendParameter = -1;         // float parameter choosing the blend position
  std::vector<BlendMotion> Blend;  // sorted by threshold
  float Speed = 1;                 // playback speed of the state
  int SpeedParameter = -1;         // float parameter multiplying Speed, or -1
  /// Whether the Animator's global Speed scales this state (a pause of the pedalling leaves a
  /// stunt or the death pose playing when false).
  bool UseAnimatorSpeed = true;

  bool HasMotion() const { return Clip || !Blend.empty(); }
  /// Looping when its clip loops (a blend loops when any of its clips does).
  bool Loops() const;
};

struct AnimatorTransition {
  int From = -1;  // state index, or -1 for any state
  int To = 0;
  std::vector<AnimatorCondition> Conditions;  // all must hold
  /// Normalized time of From after which the transition may fire (a loop: each lap as it passes).
  std::optional<float> ExitTime;
  float Duration = 0.1f;             // cross-fade, seconds of game time
  bool CanTransitionToSelf = false;  // any-state transitions only
};

enum class AnimatorLayerBlending { Override, Additive };

struct AnimatorLayer {
  std::string Name;
  float Weight = 1;
  AnimatorLayerBlending Blending = AnimatorLayerBlending::Override;
  std::vector<std::string> Mask;  // bones this layer may move; empty: every bone
  int DefaultState = 0;
  std::vector<AnimatorState> States;
  std::vector<AnimatorTransition> Transitions;  // in priority order; any-state ones are tried first

  int FindState(std::string_view name) const;
};

struct AnimatorController {
  std::string Name;
  std::vector<AnimatorParameter> Parameters;
  std::vector<AnimatorLayer> Layers;  // at least one; layer 0 is the base

  int FindParameter(std::string_view name) const;
  /// Every clip any state plays, once each.
  std::vector<const AnimationClip*> Clips() const;
};

}  // namespace crash
