/*
 * Turns form ids into calls on the form service and supplies the timed value changes used for
 * fades. Opening and finding both look up the table row first and build the asset name from it,
 * since the service knows forms by asset and not by id. The enum overloads cast to int and share
 * one path. FadeToAlpha and SmoothValue differ only in the getter and setter they pass to
 * FadeValue.
 */
#include "ui/UIExtension.h"

#include <string>

#include "data/AssetUtility.h"
#include "data/DRUIForm.h"
#include "flow/GameEntry.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/UIFormService.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/WidgetSlider.h"
#include "ui/DialogParams.h"
#include "ui/UGuiForm.h"

namespace crash {
namespace {

const DRUIForm* FindRow(int uiFormId) {
  const DataTable<DRUIForm>* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
  // Null stands both for a missing table and for a missing row, so callers need one check.
  return table ? table->GetDataRow(uiFormId) : nullptr;
}

UIFormLogic* FindOpen(UIFormService& ui, int uiFormId, std::string_view uiGroupName) {
  const DRUIForm* row = FindRow(uiFormId);
  if (!row) return nullptr;
  const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
  if (uiGroupName.empty()) return ui.GetUIForm(assetName);
  const UIGroup* group = ui.GetUIGroup(uiGroupName);
  // An unknown group name finds nothing; it does not fall back to searching all groups.
  return group ? group->GetUIForm(assetName) : nullptr;
}

// The one fade loop behind FadeToAlpha and SmoothValue.
Routine FadeValue(const Time& time, std::function<float()> get, std::function<void(float)> set, float target,
                  float duration, std::function<void()> then) {
  const float start = get();
  float elapsed = 0;
  while (elapsed < duration) {
    co_await EndOfFrame{};
    // With a duration of 0.3 and two frames of 0.15 seconds, a fade from 0 to 1 sets 0.5 and then
    // 1. A frame longer than the duration is clamped and cannot overshoot.
    elapsed += time.DeltaTime();
    set(Lerp(start, target, Clamp01(elapsed / duration)));
  }
  set(target);
  // Comes last because the callback may close the form that owns the widget, as in
  // UGuiForm::CloseCo; nothing here touches the widget afterwards.
  if (then) then();
}

}  // namespace

std::optional<int> UIExtension::OpenUIForm(UIFormService& ui, UIFormId uiFormId, FormContext context) {
  return OpenUIForm(ui, static_cast<int>(uiFormId), context);
}

std::optional<int> UIExtension::OpenUIForm(UIFormService& ui, int uiFormId, FormContext context) {
  const DRUIForm* row = FindRow(uiFormId);
  if (!row) return std::nullopt;
  const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
  // A form still loading is not yet open, so both states are checked to stop a second open.
  if (!row->AllowMultiInstance() && (ui.IsLoadingUIForm(assetName) || ui.HasUIForm(assetName))) return std::nullopt;
  const int serialId = ui.OpenUIForm(assetName, row->UIGroupName(), UIFormPriority, row->PauseCoveredUIForm(), context);
  // A serial id of 0 means that the service opened nothing.
  if (serialId == 0) return std::nullopt;
  return serialId;
}

bool UIExtension::HasUIForm(UIFormService& ui, UIFormId uiFormId, std::string_view uiGroupName) {
  return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

bool UIExtension::HasUIForm(UIFormService& ui, int uiFormId, std::string_view uiGroupName) {
  return FindOpen(ui, uiFormId, uiGroupName) != nullptr;
}

UGuiForm* UIExtension::GetUIForm(UIFormService& ui, UIFormId uiFormId, std::string_view uiGroupName) {
  return GetUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

UGuiForm* UIExtension::GetUIForm(UIFormService& ui, int uiFormId, std::string_view uiGroupName) {
  // An open form that is not a UGuiForm gives null here although HasUIForm reports it.
  return dynamic_cast<UGuiForm*>(FindOpen(ui, uiFormId, uiGroupName));
}

std::optional<int> UIExtension::OpenDialog(UIFormService& ui, const DialogParams& dialogParams) {
  return OpenUIForm(ui, UIFormId::DialogForm, &dialogParams);
}

void UIExtension::CloseUIForm(UIFormService& ui, const UGuiForm& form) { ui.CloseUIForm(form); }

// The group is captured by reference and has to outlive the routine.
Routine UIExtension::FadeToAlpha(WidgetGroup& canvasGroup, float alpha, float duration, std::function<void()> then) {
  return FadeValue(
      canvasGroup.GetWorld().GetTime(), [&canvasGroup] { return canvasGroup.Alpha; },
      [&canvasGroup](float value) { canvasGroup.Alpha = value; }, alpha, duration, std::move(then));
}

Routine UIExtension::SmoothValue(WidgetSlider& slider, float value, float duration) {
  return FadeValue(
      slider.GetWorld().GetTime(), [&slider] { return slider.Value(); }, [&slider](float v) { slider.SetValue(v); },
      value, duration, {});
}

}  // namespace crash
