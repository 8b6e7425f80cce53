/*
 * Shows how far a load has come and closes the form a while after it is done. OnOpen takes the
 * procedure and resets the wait; each update then polls the progress, redraws it and, once it has
 * reached 1, adds up elapsed time until the delay is used up.
 */
#include "ui/LoadForm.h"

#include <cstdio>
#include <string>

#include "flow/ProcedureChangeScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetText.h"
#include "ui/FormBinding.h"

namespace crash {
namespace {

/// 37.5 -> "37.5%": a general number of up to seven significant digits without trailing zeros.
std::string PercentText(float percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g%%", static_cast<double>(percent));
  return text;
}

}  // namespace

void LoadForm::Register() {
  FormBinding::Register<LoadForm>("LoadForm")
      .Widget("progress", &LoadForm::progress)
      .Widget("progressFill", &LoadForm::progressFill)
      .Value("delay", &LoadForm::delay);
}

const std::type_info* LoadForm::ContextType() const { return &typeid(ProcedureChangeScene); }

void LoadForm::OnOpen(const FormContext& context) {
  UGuiForm::OnOpen(context);
  procedureChangeScene = context.Get<const ProcedureChangeScene>();
  if (!procedureChangeScene) Log::Warning("LoadForm opened without the scene-change procedure; it closes after its delay");
  // A form opened again would otherwise still hold the finished state of its last load.
  curDelay = 0;
  isLoadCompleted = false;
}

void LoadForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  UpdateLoadProgress(elapseSeconds);
}

// Reporting 1 without a procedure lets the closing delay start at the first update, so the form
// cannot stay open for ever.
float LoadForm::LoadProgress() const { return procedureChangeScene ? procedureChangeScene->LoadProgress : 1.0f; }

void LoadForm::UpdateLoadProgress(float elapseSeconds) {
  const float loaded = LoadProgress();
  if (progress) progress->SetText(PercentText(loaded * 100));
  if (progressFill) progressFill->SetAnchorMax({Clamp01(loaded), progressFill->AnchorMax().y});
  if (!isLoadCompleted) {
    // Completion is latched, so a later drop in progress does not stop the count. The frame that
    // sees it counts too: with a delay of 1 and frames of 0.25 s, the form closes on the fourth.
    isLoadCompleted = loaded >= 1;
    if (!isLoadCompleted) return;
  }
  curDelay += elapseSeconds;
  if (curDelay >= delay) Close(true);
}

}  // namespace crash
