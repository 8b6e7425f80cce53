/*
 * Derives a selection state from the interactable flag, the enclosing groups and two pointer
 * flags, and fades the target graphic's tint to that state's colour. Events and setters change a
 * flag and call ApplyState, which starts a fade; Update carries it on and also notices state
 * changes that came without a call.
 */
#include "platform/widgets/WidgetSelectable.h"

#include "platform/engine/World.h"
#include "platform/widgets/WidgetGraphic.h"
#include "platform/widgets/WidgetGroup.h"

namespace crash {
namespace {
Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void WidgetSelectable::SetInteractable(bool interactable) {
  m_Interactable = interactable;
  ApplyState(false);
}

bool WidgetSelectable::IsInteractable() const { return m_Interactable && WidgetGroup::InteractableAt(Object()); }

SelectionState WidgetSelectable::State() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // Sliding off a held widget ends Pressed, and sliding back restores it, as m_PointerDown lasts
  // until the release.
  if (m_PointerDown && m_PointerInside) return SelectionState::Pressed;
  if (m_PointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

WidgetGraphic* WidgetSelectable::TargetGraphic() const {
  if (m_TargetGraphic == 0) return GetComponent<WidgetGraphic>();
  SceneObject* target = GetWorld().FindObject(m_TargetGraphic);
  // A set target that can't be found yields nullptr, with no fallback to this object's graphic.
  return target ? target->GetComponent<WidgetGraphic>() : nullptr;
}

void WidgetSelectable::SetTargetGraphic(WidgetGraphic* graphic) {
  m_TargetGraphic = graphic ? graphic->Object().Id() : 0;
  ApplyState(true);
}

Color WidgetSelectable::StateColor(SelectionState state) const {
  switch (state) {
    case SelectionState::Normal: return NormalColor;
    case SelectionState::Highlighted: return HighlightedColor;
    case SelectionState::Pressed: return PressedColor;
    case SelectionState::Disabled: return DisabledColor;
  }
  return NormalColor;
}

void WidgetSelectable::ApplyState(bool instant) {
  // Recorded before the early return, so that Update doesn't see a difference every frame when
  // there is nothing to tint.
  m_ShownState = State();
  WidgetGraphic* graphic = TargetGraphic();
  if (Transition != SelectableTransition::ColorTint || !graphic) return;
  // Starting from the present tint lets a fade be interrupted halfway without a jump.
  m_FadeFrom = graphic->Tint();
  m_FadeTo = StateColor(m_ShownState);
  m_FadeElapsed = 0;
  if (instant || FadeDuration <= 0) {
    m_FadeFrom = m_FadeTo;
    graphic->SetTint(m_FadeTo);
  }
}

void WidgetSelectable::Update() {
  // Groups can switch interaction off from outside; follow them.
  if (State() != m_ShownState) ApplyState(false);
  WidgetGraphic* graphic = TargetGraphic();
  // Reaching the target colour ends the fade; a tint changed by other code afterwards is driven
  // back to it.
  if (Transition != SelectableTransition::ColorTint || !graphic || graphic->Tint() == m_FadeTo) return;
  m_FadeElapsed += GetWorld().GetTime().UnscaledDeltaTime();
  const float t = FadeDuration > 0 ? Clamp01(m_FadeElapsed / FadeDuration) : 1.0f;
  // A quarter of the way from 1 to 0.78 gives 0.945. The end writes m_FadeTo itself, since a
  // rounded blend might never compare equal above.
  graphic->SetTint(t >= 1 ? m_FadeTo : LerpColor(m_FadeFrom, m_FadeTo, t));
}

void WidgetSelectable::OnPointerEnter(const PointerEvent&) {
  m_PointerInside = true;
  ApplyState(false);
}

void WidgetSelectable::OnPointerExit(const PointerEvent&) {
  m_PointerInside = false;
  ApplyState(false);
}

void WidgetSelectable::OnPointerDown(const PointerEvent& e) {
  if (e.Button != PointerButton::Primary) return;
  m_PointerDown = true;
  ApplyState(false);
}

void WidgetSelectable::OnPointerUp(const PointerEvent& e) {
  if (e.Button != PointerButton::Primary) return;
  m_PointerDown = false;
  ApplyState(false);
}

void WidgetSelectable::OnDisable() {
  // Both flags are cleared so that the widget doesn't come back highlighted or pressed by a
  // pointer long gone.
  m_PointerInside = false;
  m_PointerDown = false;
  ApplyState(true);
}

}  // namespace crash
