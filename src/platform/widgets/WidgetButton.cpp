/*
 * Runs OnClick for primary clicks while the button is active, enabled and interactable.
 */
#include "platform/widgets/WidgetButton.h"

namespace crash {

void WidgetButton::OnPointerClick(const PointerEvent& e) {
  if (e.Button != PointerButton::Primary || !IsActiveAndEnabled() || !IsInteractable()) return;
  OnClick.Invoke(Object());
}

}  // namespace crash
