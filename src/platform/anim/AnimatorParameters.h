#pragma once
// The live parameter values of one Animator. Gameplay sets them by name; transitions read them.
// A name that the controller does not declare, or a call of the wrong type, is a content error:
// it is logged once per name as a warning naming the owner, and changes nothing.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace crash {

class AnimatorParameters {
 public:
  /// Takes the controller's parameters at their defaults (no controller: none). `owner` names the
  /// Animator in warnings ("Animator on \"Rider\"").
  void Reset(const AnimatorController* controller, std::string owner);

  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  /// Sets the trigger; it stays set until a transition that tests it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  /// A bool's value, or whether a trigger is set.
  bool GetBool(std::string_view name) const;
  bool Has(std::string_view name) const;

  /// The value of parameter `index` (bools and triggers as 0 or 1).
  float Value(int index) const { return m_Values[index]; }
  bool Holds(const std::vector<AnimatorCondition>& conditions) const;
  /// Clears the triggers that `conditions` test: a fired transition uses its triggers up.
  void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);

 private:
  /// The index of `name` if it is one of `types`; else -1, warned once.
  int Lookup(std::string_view name, std::initializer_list<AnimatorParameterType> types, const char* call) const;

  const AnimatorController* m_Controller = nullptr;
  std::string m_Owner;
  std::vector<float> m_Values;
  mutable std::set<std::string, std::less<>> m_Warned;
};

}  // namespace crash
