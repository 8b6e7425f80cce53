#pragma once
// The pause menu over a stopped ride (the in-game form set the game's time scale to 0): continue,
// restart the level, or go back to the menu; the close button continues too, and so do Esc and
// Enter. Shown at once without a fade, since fades run on game time. Every way out but restart
// sets the time scale back to 1; a restart leaves it at 0 until the main procedure has started
// the level again. Opened with the main procedure as user data; every way out closes it at once.

#include "ui/UGuiForm.h"

namespace crash {

class ProcedureMain;

class PauseForm : public UGuiForm {
 public:
  /// The list of every key (layout); hidden on a touch screen, where no keyboard is expected.
  SceneObject* keysPanel = nullptr;

  static void Register();

  void OnContinueClick();
  void OnRestartClick();
  void OnMainFormClick();
  /// The close button (bound as "OnClose").
  void OnCloseButton();

 protected:
  /// Opened with the ProcedureMain.
  const std::type_info* ContextType() const override;
  void OnOpen(const FormContext& context) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  void Resume();

  ProcedureMain* procedureMain = nullptr;
};

}  // namespace crash
