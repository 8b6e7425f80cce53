/*
 * Fills a reusable dialog from the DialogParams on opening, then waits for one answer from a
 * button or key. The three button handlers all go through Answer, which drops the stored actions,
 * closes the form and calls the chosen action last. OnClose resumes a paused game and puts the
 * fields back to their defaults for the next opening.
 */
#include "ui/DialogForm.h"

#include "flow/GameEntry.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/BaseService.h"
#include "platform/framework/LocalizationService.h"
#include "platform/widgets/WidgetText.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/FormSounds.h"

namespace crash {
namespace {

// Writes one text to all labels of a button, because the same button appears in the row of more
// than one mode. Null entries, left by layout objects without the widget, are skipped.
void SetLabels(const std::vector<WidgetText*>& labels, const std::string& text, std::string_view defaultKey) {
  const std::string shown = text.empty() ? GameEntry::Localization().GetString(defaultKey) : text;
  for (WidgetText* label : labels)
    if (label) label->SetText(shown);
}

}  // namespace

void DialogForm::Register() {
  FormBinding::Register<DialogForm>("DialogForm")
      .Widget("m_TitleText", &DialogForm::m_TitleText)
      .Widget("m_MessageText", &DialogForm::m_MessageText)
      .Widgets("m_ModeObjects", &DialogForm::m_ModeObjects)
      .Widgets("m_ConfirmTexts", &DialogForm::m_ConfirmTexts)
      .Widgets("m_CancelTexts", &DialogForm::m_CancelTexts)
      .Widgets("m_OtherTexts", &DialogForm::m_OtherTexts)
      .Handler("OnConfirmButtonClick", &DialogForm::OnConfirmButtonClick)
      .Handler("OnCancelButtonClick", &DialogForm::OnCancelButtonClick)
      .Handler("OnOtherButtonClick", &DialogForm::OnOtherButtonClick);
}

void DialogForm::OnInit(const FormContext& context) {
  UGuiForm::OnInit(context);
  RefreshConfirmText("");
  RefreshCancelText("");
  RefreshOtherText("");
}

const std::type_info* DialogForm::ContextType() const { return &typeid(DialogParams); }

void DialogForm::OnOpen(const FormContext& context) {
  const auto* params = context.Get<const DialogParams>();
  // Set before the base OnOpen so that the choice is in place when the form is shown. It is
  // assigned on each opening, so a pausing dialog does not leave it on for the next one.
  IgnoreFade = params && params->PauseGame;
  UGuiForm::OnOpen(context);
  // Without parameters the dialog keeps mode 1, the default labels and no actions, so a button
  // merely closes it.
  if (!params) return;
  m_DialogMode = params->Mode;
  RefreshDialogMode();
  if (m_TitleText) m_TitleText->SetText(params->Title);
  if (m_MessageText) m_MessageText->SetText(params->Message);
  m_PauseGame = params->PauseGame;
  RefreshPauseGame();
  m_UserData = params->UserData;
  RefreshConfirmText(params->ConfirmText);
  m_OnClickConfirm = params->OnClickConfirm;
  RefreshCancelText(params->CancelText);
  m_OnClickCancel = params->OnClickCancel;
  RefreshOtherText(params->OtherText);
  m_OnClickOther = params->OnClickOther;
}

void DialogForm::OnClose(bool isShutdown, const void* userData) {
  // Has to come before m_PauseGame is reset below, as the flag is the record that this dialog
  // paused the game.
  if (m_PauseGame) GameEntry::Base().ResumeGame();
  m_DialogMode = 1;
  if (m_TitleText) m_TitleText->SetText("");
  if (m_MessageText) m_MessageText->SetText("");
  m_PauseGame = false;
  m_UserData.clear();
  RefreshConfirmText("");
  RefreshCancelText("");
  RefreshOtherText("");
  m_OnClickConfirm = nullptr;
  m_OnClickCancel = nullptr;
  m_OnClickOther = nullptr;
  UGuiForm::OnClose(isShutdown, userData);
}

void DialogForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // Confirm is tested first and excludes back, so both keys in one frame give one answer. In mode
  // 1 back acts as confirm, since that row has no cancel button.
  if (FormKeys::ConfirmPressed(*this)) OnConfirmButtonClick();
  else if (FormKeys::BackPressed(*this)) m_DialogMode == 1 ? OnConfirmButtonClick() : OnCancelButtonClick();
}

void DialogForm::OnConfirmButtonClick() { Answer(m_OnClickConfirm); }

void DialogForm::OnCancelButtonClick() { Answer(m_OnClickCancel); }

void DialogForm::OnOtherButtonClick() { Answer(m_OnClickOther); }

void DialogForm::Answer(DialogParams::Action& action) {
  // `action` refers to one of the three members cleared below, so it is copied first. The user
  // data is copied too, because OnClose empties m_UserData and may run before the action is
  // called.
  const DialogParams::Action chosen = action;
  const std::string userData = m_UserData;
  // Answered once: a second click during the fade-out calls nothing.
  m_OnClickConfirm = m_OnClickCancel = m_OnClickOther = nullptr;
  FormSounds::Play(FormSounds::kButtonClick);
  // Paused, a fade-out would never end.
  Close(m_PauseGame);
  // Called last, when the dialog no longer needs its own state, so the action is free to open
  // another form.
  if (chosen) chosen(userData);
}

void DialogForm::RefreshDialogMode() {
  // Modes count from 1 and entries from 0: mode 2 shows m_ModeObjects[1] and hides the others. A
  // mode outside the list hides every row.
  for (std::size_t i = 1; i <= m_ModeObjects.size(); ++i)
    if (m_ModeObjects[i - 1]) m_ModeObjects[i - 1]->SetActive(static_cast<std::int32_t>(i) == m_DialogMode);
}

void DialogForm::RefreshPauseGame() {
  if (m_PauseGame) GameEntry::Base().PauseGame();
}

void DialogForm::RefreshConfirmText(const std::string& text) { SetLabels(m_ConfirmTexts, text, "Dialog.ConfirmButton"); }

void DialogForm::RefreshCancelText(const std::string& text) { SetLabels(m_CancelTexts, text, "Dialog.CancelButton"); }

void DialogForm::RefreshOtherText(const std::string& text) { SetLabels(m_OtherTexts, text, "Dialog.OtherButton"); }

}  // namespace crash
