#pragma once
// Which per-frame callbacks a component type overrides, read off the type when the component is
// made: the world enters a component only in the lists of the phases it takes part in, so a
// frame costs what its components do, not how many there are.

#include <type_traits>

namespace crash {

class Component;

using ComponentPhases = unsigned;
inline constexpr ComponentPhases kFixedUpdatePhase = 1u << 0;
inline constexpr ComponentPhases kUpdatePhase = 1u << 1;
inline constexpr ComponentPhases kLateUpdatePhase = 1u << 2;
/// For components made where the type is not known: they run in every phase.
inline constexpr ComponentPhases kEveryPhase = kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase;

/// A type overrides a callback when naming it no longer yields the base's member (the override of
/// any base in between counts). The overrides must be public, as the lifecycle callbacks of every
/// component are, so the check can name them.
template <class T> constexpr ComponentPhases PhasesOf() {
  using BaseCallback = void (Component::*)();
  ComponentPhases phases = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), BaseCallback>) phases |= kFixedUpdatePhase;
  if constexpr (!std::is_same_v<decltype(&T::Update), BaseCallback>) phases |= kUpdatePhase;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), BaseCallback>) phases |= kLateUpdatePhase;
  return phases;
}

}  // namespace crash
