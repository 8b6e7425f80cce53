/*
 * Keeps an on/off state in step with a checkmark and a group. Clicks and setters go through Set,
 * where the group can overrule the request before listeners hear the result. m_GroupObject names
 * the wanted group by id, while m_Joined points to the one the toggle is registered with, from
 * enabling until disabling.
 */
#include "platform/widgets/WidgetToggle.h"

#include "platform/engine/World.h"
#include "platform/widgets/WidgetGraphic.h"
#include "platform/widgets/WidgetToggleGroup.h"

namespace crash {

WidgetGraphic* WidgetToggle::Checkmark() const {
  SceneObject* o = m_Checkmark ? GetWorld().FindObject(m_Checkmark) : nullptr;
  return o ? o->GetComponent<WidgetGraphic>() : nullptr;
}

void WidgetToggle::SetCheckmark(WidgetGraphic* graphic) {
  m_Checkmark = graphic ? graphic->Object().Id() : 0;
  ShowCheckmark();
}

WidgetToggleGroup* WidgetToggle::Group() const {
  SceneObject* o = m_GroupObject ? GetWorld().FindObject(m_GroupObject) : nullptr;
  return o ? o->GetComponent<WidgetToggleGroup>() : nullptr;
}

void WidgetToggle::SetGroup(WidgetToggleGroup* group) {
  LeaveGroup();
  m_GroupObject = group ? group->Object().Id() : 0;
  if (IsActiveAndEnabled()) JoinGroup();
}

void WidgetToggle::JoinGroup() {
  WidgetToggleGroup* group = Group();
  if (group == m_Joined) return;
  LeaveGroup();
  if (!group) return;
  group->Register(*this);
  m_Joined = group;
  // A toggle that joins while already on turns the others off, and their listeners are told.
  if (m_IsOn) group->NotifyToggleOn(*this);
}

void WidgetToggle::LeaveGroup() {
  if (m_Joined) m_Joined->Unregister(*this);
  m_Joined = nullptr;
}

void WidgetToggle::Set(bool on, bool notify) {
  if (IsActiveAndEnabled()) JoinGroup();
  const bool before = m_IsOn;
  // Written before the group is asked, so AnyTogglesOn sees the new value. Switching off the only
  // toggle that is on finds none left, puts this one back on, and ends without an event because
  // nothing changed.
  m_IsOn = on;
  if (m_Joined && m_Joined->IsActiveAndEnabled() && IsActiveAndEnabled() &&
      (m_IsOn || (!m_Joined->AnyTogglesOn() && !m_Joined->AllowSwitchOff))) {
    m_IsOn = true;  // a group that may not be empty keeps its last toggle on
    m_Joined->NotifyToggleOn(*this, notify);
  }
  if (m_IsOn == before) return;
  ShowCheckmark();
  if (notify) OnValueChanged.Invoke(Object(), m_IsOn);
}

void WidgetToggle::ShowCheckmark() {
  WidgetGraphic* mark = Checkmark();
  if (!mark) return;
  Color tint = mark->Tint();
  // Only alpha changes, so the graphic keeps its colour for when it shows again.
  tint.a = m_IsOn ? 1.0f : 0.0f;
  mark->SetTint(tint);
}

void WidgetToggle::OnPointerClick(const PointerEvent& e) {
  if (e.Button != PointerButton::Primary || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!m_IsOn);
}

void WidgetToggle::OnEnable() {
  WidgetSelectable::OnEnable();
  JoinGroup();
  ShowCheckmark();
}

void WidgetToggle::Start() {
  WidgetSelectable::Start();
  JoinGroup();
  ShowCheckmark();
}

void WidgetToggle::OnDisable() {
  LeaveGroup();
  WidgetSelectable::OnDisable();
}

}  // namespace crash
