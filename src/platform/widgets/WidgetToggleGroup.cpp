/*
 * Keeps a list of registered toggles and switches the others off when one reports that it is on.
 * The rule that one must stay on is applied in WidgetToggle::Set, which reads AnyTogglesOn and
 * AllowSwitchOff.
 */
#include "platform/widgets/WidgetToggleGroup.h"

#include <algorithm>

#include "platform/widgets/WidgetToggle.h"

namespace crash {

bool WidgetToggleGroup::AnyTogglesOn() const {
  return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const WidgetToggle* t) { return t->IsOn(); });
}

void WidgetToggleGroup::NotifyToggleOn(WidgetToggle& toggle, bool notify) {
  const std::vector<WidgetToggle*> toggles = m_Toggles;  // a listener may change the group
  // The reporting toggle has already set its own state, so the others find one on and may go off.
  for (WidgetToggle* t : toggles)
    if (t != &toggle && t->IsOn()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
}

void WidgetToggleGroup::SetAllTogglesOff() {
  const bool allowed = AllowSwitchOff;
  AllowSwitchOff = true;  // otherwise the last one would refuse
  const std::vector<WidgetToggle*> toggles = m_Toggles;
  for (WidgetToggle* t : toggles) t->SetIsOn(false);
  AllowSwitchOff = allowed;
}

void WidgetToggleGroup::Register(WidgetToggle& toggle) {
  if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end()) m_Toggles.push_back(&toggle);
}

void WidgetToggleGroup::Unregister(WidgetToggle& toggle) { std::erase(m_Toggles, &toggle); }

void WidgetToggleGroup::Start() {
  // The front is the toggle that registered first.
  if (!AllowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty()) m_Toggles.front()->SetIsOn(true);
}

void WidgetToggleGroup::OnDestroy() {
  // Clears the back pointers, so a toggle's later LeaveGroup does not call into a destroyed group.
  for (WidgetToggle* t : m_Toggles) t->m_Joined = nullptr;
  m_Toggles.clear();
}

}  // namespace crash
