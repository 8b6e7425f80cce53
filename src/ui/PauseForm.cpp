/*
 * Handles the exits of the pause menu, which differ in what they do with the stopped time scale.
 * Continue, close and the way to the menu go through Resume; restart leaves the time alone and
 * signals the main procedure by an event and a flag.
 */
#include "ui/PauseForm.h"

#include "flow/EventReStart.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureMain.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "ui/CrashedRider.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/FormSounds.h"

namespace crash {

void PauseForm::Register() {
  FormBinding::Register<PauseForm>("PauseForm")
      .Widget("keysPanel", &PauseForm::keysPanel)
      .Handler("OnContinueClick", &PauseForm::OnContinueClick)
      .Handler("OnRestartClick", &PauseForm::OnRestartClick)
      .Handler("OnMainFormClick", &PauseForm::OnMainFormClick)
      .Handler("OnClose", &PauseForm::OnCloseButton);
}

const std::type_info* PauseForm::ContextType() const { return &typeid(ProcedureMain); }

void PauseForm::OnOpen(const FormContext& context) {
  // Set ahead of the base OnOpen, so it already holds when the form is shown.
  IgnoreFade = true;
  UGuiForm::OnOpen(context);
  procedureMain = context.Get<ProcedureMain>();
  if (keysPanel) keysPanel->SetActive(!GetWorld().GetInput().HasTouchScreen());
}

void PauseForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (FormKeys::BackPressed(*this) || FormKeys::ConfirmPressed(*this)) OnContinueClick();
}

// Sets a fixed 1; a scale other than 1 from before the pause is not restored.
void PauseForm::Resume() { GetWorld().GetTime().SetTimeScale(1); }

void PauseForm::OnContinueClick() {
  Close(true);
  FormSounds::Play(FormSounds::kButtonClick);
  Resume();
}

void PauseForm::OnRestartClick() {
  GameEntry::Event().Fire(this, ReferencePool::Acquire<EventReStart>());
  // Clears the halves of a crashed rider from the world before the level starts again.
  CrashedRider::DestroyHalves(GetWorld());
  if (procedureMain) procedureMain->_isRestartGame = true;
  FormSounds::Play(FormSounds::kButtonClick);
  Close(true);
}

void PauseForm::OnMainFormClick() {
  Close(true);
  // The time scale belongs to the world, not to this form, so a 0 left here would carry over into
  // the menu.
  Resume();
  FormSounds::Play(FormSounds::kButtonClick);
  if (procedureMain) procedureMain->GotoMenu();
}

void PauseForm::OnCloseButton() {
  Close(true);
  Resume();
}

}  // namespace crash
