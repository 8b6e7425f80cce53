/*
 * Plays a controller's layers and writes the blended pose to the bones. Binding creates one
 * runtime record per controller layer, so the two lists share indices, and Reset must follow
 * before a layer is sampled, because a fresh cursor holds state -1. Each Advance then moves the
 * cursors, tries transitions, computes every layer's Output and weight, and combines them into one
 * pose. Events gathered on the way are sent only after the pose is applied. Parameters are shared
 * by all layers and steer speeds, blends and transitions.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/ClipEvents.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

// CurrentStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

/// Whether playback from `before` to `after` (normalized) reached the exit time.
bool ReachedExit(bool loops, float before, float after, float exitTime) {
  if (!loops) return after >= exitTime;
  // Counts laps shifted by the exit time. With exit 0.75, moving 0.7 to 0.8 goes from floor -1 to
  // 0 and fires; 0.8 to 0.9 stays at 0 and does not; 1.7 to 1.8 fires again.
  return std::floor(before - exitTime) < std::floor(after - exitTime);
}

/// The two motions a 1D blend mixes at `value`, and how far towards the second.
struct BlendSpan {
  const BlendMotion* A;
  const BlendMotion* B;
  float T;
};
// Needs at least one motion. Values beyond either end hold the end motion; between them the
// strictly rising thresholds keep the divisor above 0. With thresholds 0, 1, 3 and value 2 it
// returns the second and third motions with T 0.5.
BlendSpan FindSpan(const std::vector<BlendMotion>& motions, float value) {
  if (value <= motions.front().Threshold) return {&motions.front(), &motions.front(), 0};
  if (value >= motions.back().Threshold) return {&motions.back(), &motions.back(), 0};
  std::size_t i = 1;
  while (motions[i].Threshold < value) ++i;
  const BlendMotion& a = motions[i - 1];
  const BlendMotion& b = motions[i];
  return {&a, &b, (value - a.Threshold) / (b.Threshold - a.Threshold)};
}

}  // namespace

std::string Animator::Owner() const { return "Animator on \"" + Object().Path() + "\""; }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  m_Controller = std::move(controller);
  // Set for a null controller too, so a later Awake does not load ControllerName over an explicit
  // choice of nothing.
  m_ControllerGiven = true;
  BindLayers();
  Reset();
}

void Animator::Awake() {
  if (m_ControllerGiven || ControllerName.empty()) return;
  AnimationAssets* assets = AnimationAssets::Find(GetWorld());
  if (!assets) {
    Log::Error(Owner() + ": controller \"" + ControllerName + "\" cannot be loaded: the world has no AnimationAssets");
    return;
  }
  m_Controller = assets->Controller(ControllerName);
  // No Reset here: m_WasEnabled is still false at the first OnEnable, which therefore resets
  // whatever KeepStateOnDisable says.
  BindLayers();
}

void Animator::OnEnable() {
  if (!m_WasEnabled || !KeepStateOnDisable) Reset();
  m_WasEnabled = true;
}

void Animator::Update() { Advance(GetWorld().GetTime().DeltaTime()); }

void Animator::BindLayers() {
  m_Layers.clear();
  m_Binding = BoneBinding{};
  if (!m_Controller) return;
  m_Binding.Bind(Object(), m_Controller->Clips(), Owner());
  for (const AnimatorLayer& def : m_Controller->Layers) {
    LayerRuntime runtime;
    if (!def.Mask.empty()) {
      // The mask is indexed by bound bone, as poses are, so it can only be built after Bind.
      runtime.Mask.assign(m_Binding.BoneCount(), false);
      for (const std::string& bone : def.Mask) {
        const int index = m_Binding.IndexOf(bone);
        // A masked bone that is below the object but not bound is skipped without a warning.
        if (index >= 0) runtime.Mask[index] = true;
        else if (!Object().FindDescendant(bone))
          Log::Warning(Owner() + ": layer \"" + def.Name + "\" masks bone \"" + bone + "\", which is not below it");
      }
    }
    m_Layers.push_back(std::move(runtime));
  }
}

void Animator::Reset() {
  m_Parameters.Reset(m_Controller.get(), Owner());
  m_Events.clear();
  for (std::size_t i = 0; i < m_Layers.size(); ++i) {
    const AnimatorLayer& def = m_Controller->Layers[i];
    LayerRuntime& runtime = m_Layers[i];
    runtime.Current = {def.DefaultState, 0};
    runtime.Fading = false;
    runtime.Weight = def.Weight;
  }
  // Pose at once, so a rider shown this frame is seated before it is first drawn.
  for (std::size_t i = 0; i < m_Layers.size(); ++i) ComputeLayer(i);
  ApplyLayers();
}

float Animator::StateSpeed(const AnimatorState& state) const {
  float speed = state.Speed;
  if (state.SpeedParameter >= 0) speed *= m_Parameters.Value(state.SpeedParameter);
  if (state.UseAnimatorSpeed) speed *= Speed;
  return speed;
}

float Animator::StateLength(const AnimatorState& state) const {
  if (state.Clip) return state.Clip->Length;
  if (state.Blend.empty()) return 1;
  const BlendSpan span = FindSpan(state.Blend, m_Parameters.Value(state.BlendParameter));
  const float a = span.A->Clip ? span.A->Clip->Length : 0;
  const float b = span.B->Clip ? span.B->Clip->Length : 0;
  // A rest-pose motion has no length of its own: the other one sets the pace.
  if (a <= 0 && b <= 0) return 1;
  if (a <= 0) return b;
  if (b <= 0) return a;
  // Both motions share one normalized cursor, so the state needs a single length. Lengths of 1 and
  // 0.5 seconds at T 0.5 give 0.75, and both clips then finish a lap together.
  return Lerp(a, b, span.T);
}

void Animator::AdvanceCursor(Cursor& cursor, std::size_t layer, float deltaSeconds, bool collectEvents) {
  const AnimatorState& state = m_Controller->Layers[layer].States[cursor.State];
  const float length = StateLength(state);
  const float before = cursor.Normalized;
  // The cursor is never wrapped: 2.25 means a quarter into the third lap. ReachedExit needs the
  // whole laps to see a crossing, and clip sampling does its own wrapping.
  cursor.Normalized += deltaSeconds * StateSpeed(state) / length;
  // Only single-clip states send events; a blend has no one clip whose times would apply.
  if (collectEvents && state.Clip && !state.Clip->Events.empty())
    m_Events.push_back({state.Clip.get(), before * length, cursor.Normalized * length});
}

void Animator::Advance(float deltaSeconds) {
  if (!m_Controller) return;
  for (std::size_t i = 0; i < m_Layers.size(); ++i) {
    LayerRuntime& runtime = m_Layers[i];
    // Taken before the cursor moves, so that exit times are tested against exactly this frame's
    // step.
    const float before = runtime.Current.Normalized;
    AdvanceCursor(runtime.Current, i, deltaSeconds, i == 0);
    if (runtime.Fading) {
      // A snapshot is a fixed pose and has no clock to advance; otherwise the state being left
      // keeps playing during the fade.
      if (!runtime.FadeFromSnapshot) AdvanceCursor(runtime.Source, i, deltaSeconds, false);
      runtime.FadeElapsed += deltaSeconds;
      if (runtime.FadeElapsed >= runtime.FadeDuration) runtime.Fading = false;
    }
    // Runs before ComputeLayer so that a state entered without a fade is posed this same frame.
    TakeTransition(i, before);
    ComputeLayer(i);
  }
  ApplyLayers();
  // Messages last: a handler may change this Animator, or destroy its object.
  std::vector<PendingEvents> events;
  // A handler that calls SetController reaches Reset, which clears m_Events; looping over a local
  // list keeps that from disturbing the walk.
  events.swap(m_Events);
  for (const PendingEvents& e : events) FireClipEvents(*e.Clip, e.From, e.To, Object());
}

// Tries any-state transitions first, even during a fade, then those of the current state if no
// fade runs. The first match in list order wins and ends the search, so a layer changes state at
// most once per Advance. Triggers are consumed only when a transition is taken, so a rejected one
// leaves them set.
void Animator::TakeTransition(std::size_t layer, float previousNormalized) {
  const AnimatorLayer& def = m_Controller->Layers[layer];
  LayerRuntime& runtime = m_Layers[layer];
  for (const AnimatorTransition& t : def.Transitions) {
    if (t.From >= 0 || (t.To == runtime.Current.State && !t.CanTransitionToSelf)) continue;
    if (!m_Parameters.Holds(t.Conditions)) continue;
    m_Parameters.ConsumeTriggers(t.Conditions);
    StartTransition(layer, t.To, t.Duration);
    return;
  }
  if (runtime.Fading) return;
  const AnimatorState& current = def.States[runtime.Current.State];
  for (const AnimatorTransition& t : def.Transitions) {
    if (t.From != runtime.Current.State) continue;
    if (t.ExitTime && !ReachedExit(current.Loops(), previousNormalized, runtime.Current.Normalized, *t.ExitTime)) continue;
    if (!m_Parameters.Holds(t.Conditions)) continue;
    m_Parameters.ConsumeTriggers(t.Conditions);
    StartTransition(layer, t.To, t.Duration);
    return;
  }
}

void Animator::StartTransition(std::size_t layer, int toState, float duration) {
  LayerRuntime& runtime = m_Layers[layer];
  if (duration <= 0) {
    runtime.Fading = false;
  } else {
    // Must be read before Fading is set below: it records whether this fade interrupts another. In
    // that case Output, already a mix of two states, becomes the fixed starting pose.
    runtime.FadeFromSnapshot = runtime.Fading;
    if (runtime.Fading) runtime.Snapshot = runtime.Output;
    else runtime.Source = runtime.Current;
    runtime.Fading = true;
    runtime.FadeElapsed = 0;
    runtime.FadeDuration = duration;
  }
  // Comes last because the old cursor may have just been copied to Source.
  runtime.Current = {toState, 0};
}

// Expects pose to hold the rest pose on entry, since a null clip in a blend leaves it untouched.
// Returns false only for a state with neither clip nor blend, which the caller turns into a layer
// weight.
bool Animator::SampleState(const AnimatorState& state, float normalized, Pose& pose) const {
  if (state.Clip) {
    m_Binding.Sample(*state.Clip, normalized * state.Clip->Length, pose);
    return true;
  }
  if (state.Blend.empty()) return false;
  const BlendSpan span = FindSpan(state.Blend, m_Parameters.Value(state.BlendParameter));
  if (span.A->Clip) m_Binding.Sample(*span.A->Clip, normalized * span.A->Clip->Length, pose);
  if (span.T > 0) {
    Pose other = m_Binding.RestPose();
    if (span.B->Clip) m_Binding.Sample(*span.B->Clip, normalized * span.B->Clip->Length, other);
    BlendPose(pose, other, span.T);
  }
  return true;
}

void Animator::ComputeLayer(std::size_t layer) {
  LayerRuntime& runtime = m_Layers[layer];
  const AnimatorState& current = m_Controller->Layers[layer].States[runtime.Current.State];
  runtime.Output = m_Binding.RestPose();
  const bool currentMoves = SampleState(current, runtime.Current.Normalized, runtime.Output);
  if (!runtime.Fading) {
    runtime.OutputWeight = currentMoves ? 1.0f : 0.0f;
    return;
  }
  // Fading is only ever set together with a duration above 0, so this cannot divide by zero.
  const float t = Clamp01(runtime.FadeElapsed / runtime.FadeDuration);
  Pose source = m_Binding.RestPose();
  bool sourceMoves = true;
  if (runtime.FadeFromSnapshot) source = runtime.Snapshot;
  else sourceMoves = SampleState(m_Controller->Layers[layer].States[runtime.Source.State], runtime.Source.Normalized, source);
  // Fading to or from a state without motion fades the layer's weight instead of its pose.
  if (sourceMoves && currentMoves) {
    BlendPose(source, runtime.Output, t);
    runtime.Output = std::move(source);
    runtime.OutputWeight = 1;
  } else if (sourceMoves) {
    runtime.Output = std::move(source);
    // A quarter of the way into a state without motion, the old pose is still applied at weight
    // 0.75. The opposite case below raises the weight with t, and two motionless states give 0.
    runtime.OutputWeight = 1 - t;
  } else {
    runtime.OutputWeight = currentMoves ? t : 0.0f;
  }
}

void Animator::ApplyLayers() {
  if (m_Layers.empty()) return;
  Pose pose = m_Binding.RestPose();
  for (std::size_t i = 0; i < m_Layers.size(); ++i) {
    const LayerRuntime& runtime = m_Layers[i];
    // The base layer ignores its own Weight, so SetLayerWeight on layer 0 changes the stored
    // number but not the pose.
    const float weight = (i == 0 ? 1.0f : runtime.Weight) * runtime.OutputWeight;
    const std::vector<bool>* mask = runtime.Mask.empty() ? nullptr : &runtime.Mask;
    if (m_Controller->Layers[i].Blending == AnimatorLayerBlending::Additive)
      AddPose(pose, runtime.Output, m_Binding.RestPose(), weight, mask);
    else
      BlendPose(pose, runtime.Output, weight, mask);
  }
  m_Binding.Apply(pose, GetWorld());
}

AnimatorStateInfo Animator::GetCurrentStateInfo(std::size_t layer) const {
  if (layer >= m_Layers.size()) return {};
  const AnimatorState& state = m_Controller->Layers[layer].States[m_Layers[layer].Current.State];
  return {state.Name, m_Layers[layer].Current.Normalized, StateLength(state), state.Loops()};
}

const std::string& Animator::CurrentStateName(std::size_t layer) const {
  if (layer >= m_Layers.size()) return kNoState;
  return m_Controller->Layers[layer].States[m_Layers[layer].Current.State].Name;
}

bool Animator::IsInTransition(std::size_t layer) const { return layer < m_Layers.size() && m_Layers[layer].Fading; }

float Animator::TransitionProgress(std::size_t layer) const {
  if (!IsInTransition(layer)) return 1;
  return Clamp01(m_Layers[layer].FadeElapsed / m_Layers[layer].FadeDuration);
}

float Animator::GetLayerWeight(std::size_t layer) const { return layer < m_Layers.size() ? m_Layers[layer].Weight : 0.0f; }

void Animator::SetLayerWeight(std::size_t layer, float weight) {
  if (layer < m_Layers.size()) m_Layers[layer].Weight = Clamp01(weight);
}

// Only moves the cursor; the bones follow at the next Advance, which first adds its own time step.
void Animator::Play(std::string_view state, std::size_t layer, float normalizedTime) {
  const int index = layer < m_Layers.size() ? m_Controller->Layers[layer].FindState(state) : -1;
  if (index < 0) {
    Log::Warning(Owner() + ": Play: there is no state \"" + std::string(state) + "\" in layer " + std::to_string(layer));
    return;
  }
  m_Layers[layer].Fading = false;
  m_Layers[layer].Current = {index, normalizedTime};
}

// Shares StartTransition with the controller's transitions, so zero seconds cuts at once and a
// running fade is continued from its last pose.
void Animator::CrossFade(std::string_view state, float seconds, std::size_t layer) {
  const int index = layer < m_Layers.size() ? m_Controller->Layers[layer].FindState(state) : -1;
  if (index < 0) {
    Log::Warning(Owner() + ": CrossFade: there is no state \"" + std::string(state) + "\" in layer " + std::to_string(layer));
    return;
  }
  StartTransition(layer, index, seconds);
}

}  // namespace crash
