/*
 * Translates pointer notifications into opacity changes and layout calls. Awake must run before
 * any of them, since FadeTo and SetAlphaNow use the group unchecked. Both stop the running
 * routines first, so a single fade at most is writing the opacity.
 */
#include "ui/CommonButton.h"

#include "platform/engine/SceneObject.h"
#include "platform/widgets/WidgetGroup.h"
#include "ui/FindOrAddComponent.h"
#include "ui/UGuiForm.h"
#include "ui/UIExtension.h"

namespace crash {

void CommonButton::Awake() { m_CanvasGroup = &FindOrAddComponent<WidgetGroup>(Object()); }

void CommonButton::OnDisable() {
  // A button hidden while dimmed would otherwise come back dimmed.
  if (m_CanvasGroup) m_CanvasGroup->Alpha = 1;
}

void CommonButton::OnPointerEnter(const PointerEvent& e) {
  if (e.Button != PointerButton::Primary) return;
  FadeTo(OnHoverAlpha);
  OnHover.Invoke(Object());
}

void CommonButton::OnPointerExit(const PointerEvent& e) {
  if (e.Button != PointerButton::Primary) return;
  FadeTo(1);
}

void CommonButton::OnPointerDown(const PointerEvent& e) {
  if (e.Button != PointerButton::Primary) return;
  SetAlphaNow(OnClickAlpha);
}

void CommonButton::OnPointerClick(const PointerEvent& e) {
  if (e.Button != PointerButton::Primary) return;
  OnClick.Invoke(Object());
  // The form is looked up only after the layout calls have run; a button outside any form stays
  // silent.
  if (ClickSound > 0)
    if (UGuiForm* form = Object().GetComponentInParent<UGuiForm>()) form->PlayUISound(ClickSound);
}

void CommonButton::OnPointerUp(const PointerEvent& e) {
  if (e.Button != PointerButton::Primary) return;
  SetAlphaNow(OnHoverAlpha);
}

void CommonButton::FadeTo(float alpha) {
  // This stops every routine of the component, so any other routine added here would end with the
  // fade.
  StopAllRoutines();
  StartRoutine(UIExtension::FadeToAlpha(*m_CanvasGroup, alpha, FadeTime));
}

void CommonButton::SetAlphaNow(float alpha) {
  StopAllRoutines();
  m_CanvasGroup->Alpha = alpha;
}

}  // namespace crash
