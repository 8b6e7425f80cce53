/*
 * Holds the values of a controller's parameters as one float array whose indexes match the
 * controller's parameter list. Reset builds that array and has to come first. Calls by name go
 * through Lookup, which turns a name and its permitted types into an index, or -1 to make the call
 * do nothing or return zero. Holds and ConsumeTriggers skip the names and use the indexes stored
 * in the conditions.
 */
#include "platform/anim/AnimatorParameters.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace crash {

using T = AnimatorParameterType;

// Keeps the bare pointer, so the controller must stay alive until the next Reset.
void AnimatorParameters::Reset(const AnimatorController* controller, std::string owner) {
  m_Controller = controller;
  m_Owner = std::move(owner);
  m_Values.clear();
  // A trigger starts unset whatever its declared default.
  if (controller)
    for (const AnimatorParameter& p : controller->Parameters) m_Values.push_back(p.Type == T::Trigger ? 0 : p.Default);
}

int AnimatorParameters::Lookup(std::string_view name, std::initializer_list<AnimatorParameterType> types, const char* call) const {
  const int index = m_Controller ? m_Controller->FindParameter(name) : -1;
  if (index >= 0)
    for (T t : types)
      if (m_Controller->Parameters[index].Type == t) return index;
  // The key joins name and call, so a wrong "Speed" warns once for SetFloat and once more for
  // GetFloat, not on every frame.
  if (m_Warned.insert(std::string(name) + "/" + call).second) {
    const std::string why = index < 0 ? "there is no parameter \"" + std::string(name) + "\""
                                      : "parameter \"" + std::string(name) + "\" is of another type";
    Log::Warning(m_Owner + ": " + call + ": " + why);
  }
  return -1;
}

void AnimatorParameters::SetFloat(std::string_view name, float value) {
  if (const int i = Lookup(name, {T::Float}, "SetFloat"); i >= 0) m_Values[i] = value;
}

void AnimatorParameters::SetInteger(std::string_view name, int value) {
  if (const int i = Lookup(name, {T::Int}, "SetInteger"); i >= 0) m_Values[i] = static_cast<float>(value);
}

// Accepts triggers too: true sets one just as SetTrigger does, false clears it.
void AnimatorParameters::SetBool(std::string_view name, bool value) {
  if (const int i = Lookup(name, {T::Bool, T::Trigger}, "SetBool"); i >= 0) m_Values[i] = value ? 1.0f : 0.0f;
}

void AnimatorParameters::SetTrigger(std::string_view name) {
  if (const int i = Lookup(name, {T::Trigger}, "SetTrigger"); i >= 0) m_Values[i] = 1;
}

void AnimatorParameters::ResetTrigger(std::string_view name) {
  if (const int i = Lookup(name, {T::Trigger}, "ResetTrigger"); i >= 0) m_Values[i] = 0;
}

float AnimatorParameters::GetFloat(std::string_view name) const {
  const int i = Lookup(name, {T::Float}, "GetFloat");
  return i >= 0 ? m_Values[i] : 0.0f;
}

int AnimatorParameters::GetInteger(std::string_view name) const {
  const int i = Lookup(name, {T::Int}, "GetInteger");
  return i >= 0 ? static_cast<int>(std::lround(m_Values[i])) : 0;
}

bool AnimatorParameters::GetBool(std::string_view name) const {
  const int i = Lookup(name, {T::Bool, T::Trigger}, "GetBool");
  return i >= 0 && m_Values[i] != 0;
}

bool AnimatorParameters::Has(std::string_view name) const { return m_Controller && m_Controller->FindParameter(name) >= 0; }

// Every condition must hold, so an empty list is true. Parameter indexes are not checked here;
// they must come from the controller last given to Reset.
bool AnimatorParameters::Holds(const std::vector<AnimatorCondition>& conditions) const {
  using M = AnimatorConditionMode;
  for (const AnimatorCondition& c : conditions) {
    const float v = m_Values[c.Parameter];
    bool holds = false;
    switch (c.Mode) {
      case M::If: holds = v != 0; break;
      case M::IfNot: holds = v == 0; break;
      case M::Greater: holds = v > c.Threshold; break;
      case M::Less: holds = v < c.Threshold; break;
      // Both sides are rounded to whole numbers first: a value of 2 equals a threshold of 1.6, but
      // not one of 2.5, which rounds to 3.
      case M::Equals: holds = std::lround(v) == std::lround(c.Threshold); break;
      case M::NotEqual: holds = std::lround(v) != std::lround(c.Threshold); break;
    }
    if (!holds) return false;
  }
  return true;
}

// Clears by parameter type and ignores the mode, so a trigger tested with IfNot is cleared as
// well.
void AnimatorParameters::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
  for (const AnimatorCondition& c : conditions)
    if (m_Controller->Parameters[c.Parameter].Type == T::Trigger) m_Values[c.Parameter] = 0;
}

}  // namespace crash

