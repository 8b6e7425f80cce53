#pragma once
// A message box with one to three buttons (confirm, cancel, a third), opened with a DialogParams
// as user data. The layout has one button row per mode; the mode shows exactly its row. Empty
// labels take the localized defaults ("Dialog.ConfirmButton", "Dialog.CancelButton",
// "Dialog.OtherButton"). A button closes the dialog, then calls its action with the user data.
// Esc takes the cancel button (the only button in mode 1), Enter the confirm button. Every field
// is reset on close, so a reused instance starts clean.
//
// A dialog that pauses the game shows and closes without the fade: a fade runs on game time,
// which stands still while it is open.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/DialogParams.h"
#include "ui/UGuiForm.h"

namespace crash {

class WidgetText;

class DialogForm : public UGuiForm {
 public:
  WidgetText* m_TitleText = nullptr;
  WidgetText* m_MessageText = nullptr;
  /// Entry i is the button row of mode i + 1 (layout).
  std::vector<SceneObject*> m_ModeObjects;
  /// Every label of that button, in every mode's row (layout).
  std::vector<WidgetText*> m_ConfirmTexts;
  std::vector<WidgetText*> m_CancelTexts;
  std::vector<WidgetText*> m_OtherTexts;

  static void Register();

  std::int32_t DialogMode() const { return m_DialogMode; }
  bool PauseGame() const { return m_PauseGame; }
  const std::string& UserData() const { return m_UserData; }

  void OnConfirmButtonClick();
  void OnCancelButtonClick();
  void OnOtherButtonClick();

 protected:
  /// The layout's button labels are the localized defaults from the start, so a dialog opened
  /// without parameters reads in the player's language too.
  void OnInit(const FormContext& context) override;
  /// Opened with the DialogParams.
  const std::type_info* ContextType() const override;
  void OnOpen(const FormContext& context) override;
  void OnClose(bool isShutdown, const void* userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  void RefreshDialogMode();
  void RefreshPauseGame();
  void RefreshConfirmText(const std::string& text);
  void RefreshCancelText(const std::string& text);
  void RefreshOtherText(const std::string& text);
  /// Closes the dialog, then calls `action`; the first answer is the only one.
  void Answer(DialogParams::Action& action);

  std::int32_t m_DialogMode = 1;
  bool m_PauseGame = false;
  std::string m_UserData;
  DialogParams::Action m_OnClickConfirm;
  DialogParams::Action m_OnClickCancel;
  DialogParams::Action m_OnClickOther;
};

}  // namespace crash
