/*
 * Makes the form layouts' component types known to the registry. RegisterUIComponents registers
 * the button here, because its two events need setters of their own, and calls the static Register
 * of the other classes for the rest.
 */
#include "ui/RegisterUIComponents.h"

#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "ui/AboutForm.h"
#include "ui/AdFailForm.h"
#include "ui/CommonButton.h"
#include "ui/ControlKeyRow.h"
#include "ui/ControlsForm.h"
#include "ui/DialogForm.h"
#include "ui/GameForm.h"
#include "ui/LevelItem.h"
#include "ui/LoadForm.h"
#include "ui/LocalizedText.h"
#include "ui/LoseForm.h"
#include "ui/MenuForm.h"
#include "ui/PauseForm.h"
#include "ui/ScrollableBackground.h"
#include "ui/SelectForm.h"
#include "ui/SettingForm.h"
#include "ui/SelectLevelForm.h"
#include "ui/SelectVehicleForm.h"
#include "ui/VehicleItem.h"
#include "ui/WinForm.h"

namespace crash {
namespace {

/// Layout calls as two lists side by side, as the toolkit's buttons have them.
void LayoutCallFields(ComponentTypeBuilder<CommonButton>& type, const std::string& name, WidgetEvent<> CommonButton::*event) {
  // The event's name is the prefix of two properties: "onClick" gives "onClickTargets" and
  // "onClickMessages". Each setter passes on just its own list. The member pointer is captured by
  // value, since the setters are kept beyond this call.
  type.Property<std::vector<SceneObject*>>(name + "Targets", [event](CommonButton& b, const std::vector<SceneObject*>& targets) {
        (b.*event).SetLayoutTargets(targets);
      })
      .Property<std::vector<std::string>>(name + "Messages", [event](CommonButton& b, const std::vector<std::string>& messages) {
        (b.*event).SetLayoutMessages(messages);
      });
}

void RegisterCommonButton() {
  // Kept in a variable so that both events and the sound field are added to the same type entry.
  auto type = ComponentRegistry::Instance().Register<CommonButton>("CommonButton");
  LayoutCallFields(type, "onHover", &CommonButton::OnHover);
  LayoutCallFields(type, "onClick", &CommonButton::OnClick);
  type.Field("clickSound", &CommonButton::ClickSound);
}

}  // namespace

// A new form or list entry class needs its call here, or its type is not registered by this
// start-up step.
void RegisterUIComponents() {
  RegisterCommonButton();
  LocalizedText::Register();
  LoadForm::Register();
  MenuForm::Register();
  SelectLevelForm::Register();
  LevelItem::Register();
  SelectVehicleForm::Register();
  VehicleItem::Register();
  SelectForm::Register();
  GameForm::Register();
  PauseForm::Register();
  WinForm::Register();
  LoseForm::Register();
  AdFailForm::Register();
  DialogForm::Register();
  SettingForm::Register();
  ControlsForm::Register();
  ControlKeyRow::Register();
  AboutForm::Register();
  ScrollableBackground::Register();
}

}  // namespace crash
