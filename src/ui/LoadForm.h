#pragma once
// The loading screen the scene change shows while the game scene loads: the load percentage
// ("37.5%") and a bar filled to it, from the scene-change procedure given as user data. Once the
// load has been seen complete, the form waits `delay` seconds of scaled time and closes itself
// at once (no fade); a load that never completes leaves it open. Each open waits for its own
// load. Opened without the procedure, it says so in the log and closes after the delay.

#include "ui/UGuiForm.h"

namespace crash {

class ProcedureChangeScene;
class WidgetRect;
class WidgetText;

class LoadForm : public UGuiForm {
 public:
  /// The percentage text (layout).
  WidgetText* progress = nullptr;
  /// The bar's fill (layout, may be left out): its right anchor follows the progress across its parent.
  WidgetRect* progressFill = nullptr;
  /// Seconds of scaled time the form stays once the load is complete.
  float delay = 1;

  /// Registers the class and its layout fields.
  static void Register();

  /// Shows the progress and, once the load is complete, counts `elapseSeconds` towards closing.
  void UpdateLoadProgress(float elapseSeconds);

 protected:
  /// Opened with the ProcedureChangeScene.
  const std::type_info* ContextType() const override;
  void OnOpen(const FormContext& context) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  /// The load's progress, 0 to 1; complete without a procedure.
  float LoadProgress() const;

  const ProcedureChangeScene* procedureChangeScene = nullptr;
  bool isLoadCompleted = false;
  float curDelay = 0;
};

}  // namespace crash
