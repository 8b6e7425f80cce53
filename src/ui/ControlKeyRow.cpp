/*
 * Links a row of the controls page to the ControlsForm above it: a click hands the row's action to
 * BeginRebind, and ShowKey writes a key name on the row. While enabled, the row is also listed in
 * PressableItems under its action.
 */
#include "ui/ControlKeyRow.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetText.h"
#include "ui/ControlsForm.h"
#include "ui/ElementFields.h"
#include "ui/PressableItems.h"

namespace crash {

void ControlKeyRow::Register() {
  auto type = ComponentRegistry::Instance().Register<ControlKeyRow>("ControlKeyRow");
  type.Field("action", &ControlKeyRow::action);
  ElementFields::Widget(type, "ControlKeyRow", "key", &ControlKeyRow::key);
}

void ControlKeyRow::Awake() {
  OnMessage("OnClick", [this](const std::string&) { OnClick(); });
}

// Falls back to the row's own object when it has no WidgetButton.
const SceneObject& ControlKeyRow::Button() const {
  const auto* button = Object().GetComponentInChildren<WidgetButton>(true);
  return button ? button->Object() : Object();
}

void ControlKeyRow::OnEnable() {
  if (!action.empty()) PressableItems::Add(kPressableKind, action, Button());
}

void ControlKeyRow::OnDisable() {
  // Removal passes the same kind, action and object as OnEnable did, so action should not change
  // while the row is enabled.
  if (!action.empty()) PressableItems::Remove(kPressableKind, action, Button());
}

void ControlKeyRow::OnClick() {
  if (auto* form = Object().GetComponentInParent<ControlsForm>()) form->BeginRebind(action);
}

void ControlKeyRow::ShowKey(const std::string& name) {
  if (key) key->SetText(name);
}

}  // namespace crash
