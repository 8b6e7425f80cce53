/*
 * Runs the screen after a lost run and turns the player's choice into events and flags on the
 * ProcedureMain given at open. OnOpen shows the run's time, sets the kLose state and hides the
 * object tagged "Fairworks"; revive and restart clear kLose again before they close the form.
 * Reviving takes two steps: the button only asks for a rewarded ad, and OnRevive does the work
 * once EventRevive arrives. Going back from the keyboard passes through a dialog first.
 */
#include "ui/LoseForm.h"

#include "data/Constant.h"
#include "data/PlayerData.h"
#include "flow/EventReLife.h"
#include "flow/EventReStart.h"
#include "flow/EventRevive.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureMain.h"
#include "flow/ReplayRequest.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/ReferencePool.h"
#include "platform/widgets/WidgetText.h"
#include "ui/CrashedRider.h"
#include "ui/FormAds.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/FormSounds.h"
#include "ui/GameClock.h"
#include "ui/LocalizedString.h"
#include "ui/ResultMan.h"
#include "ui/UIExtension.h"

namespace crash {

void LoseForm::Register() {
  FormBinding::Register<LoseForm>("LoseForm")
      .Widget("title", &LoseForm::title)
      .Widget("time", &LoseForm::time)
      .Widget("replayButton", &LoseForm::replayButton)
      .Widget("replayShadow", &LoseForm::replayShadow)
      .Handler("OnReviveButtonClick", &LoseForm::OnReviveButtonClick)
      .Handler("OnRestartButtonClick", &LoseForm::OnRestartButtonClick)
      .Handler("OnBackButtonClick", &LoseForm::OnBackButtonClick)
      .Handler("OnReplayButtonClick", &LoseForm::OnReplayButtonClick);
}

const std::type_info* LoseForm::ContextType() const { return &typeid(ProcedureMain); }

void LoseForm::OnOpen(const FormContext& context) {
  UGuiForm::OnOpen(context);
  procedureMain = context.Get<ProcedureMain>();
  ShowRun();
  // Availability is read at each open and not again by this form while it stays open.
  for (SceneObject* part : {replayButton, replayShadow})
    if (part) part->SetActive(ReplayRequest::Available());
  FormSounds::Play(FormSounds::kRunLost);
  FormSounds::StopRiding();
  World& world = GetWorld();
  anim = ResultMan::Find(world);
  ResultMan::Set(world, anim, ResultMan::kLose, true);
  SceneObject* fireworks = world.FindWithTag("Fairworks");
  // Kept as an id, with 0 for none, because OnRevive looks the object up again much later and it
  // may be gone by then.
  Fairworks = fireworks ? fireworks->Id() : 0;
  if (fireworks) fireworks->SetActive(false);
  // The handler is bound to this form, so OnClose clears the subscription; a closed form must not
  // react to a revive.
  m_Subscriptions.Add(GameEntry::Event(), EventRevive::EventId(), EventHandler(this, &LoseForm::OnRevive));
}

void LoseForm::OnClose(bool isShutdown, const void* userData) {
  m_Subscriptions.Clear();
  UGuiForm::OnClose(isShutdown, userData);
}

void LoseForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // Confirm wins when both keys are pressed in one frame. It restarts at once, while back only
  // opens the question.
  if (FormKeys::ConfirmPressed(*this)) OnRestartButtonClick();
  else if (FormKeys::BackPressed(*this)) AskBack();
}

void LoseForm::ShowRun() {
  const bool challenge = PlayerData::Instance().CurrnetMode() == "Challenge";
  if (title) title->SetText(LocalizedString::Get(challenge ? "Lose.ChallengeTitle" : "Lose.SurvivalTitle"));
  // The time comes from the data node and not from the game form; with nothing stored there it
  // shows as 0.
  if (time) time->SetText(GameClock::Format(GameEntry::DataNode().Get<float>(Constant::DataNode::ReLifeTimer, 0.0f)));
}

void LoseForm::AskBack() {
  const LocalizationService& text = GameEntry::Localization();
  // Starting from fresh params keeps settings of an earlier question out of this one. The confirm
  // callback captures this form, so it relies on the form still existing when the dialog is
  // answered.
  m_BackDialog = DialogParams{};
  m_BackDialog.Mode = 2;
  m_BackDialog.Title = text.GetString("Lose.BackTitle");
  m_BackDialog.Message = text.GetString("Lose.BackMessage");
  m_BackDialog.ConfirmText = text.GetString("Lose.BackConfirm");
  m_BackDialog.OnClickConfirm = [this](const std::string&) { OnBackButtonClick(); };
  UIExtension::OpenDialog(GameEntry::UI(), m_BackDialog);
}

// Changes no state here: until EventRevive arrives the run stays lost and the form stays open.
void LoseForm::OnReviveButtonClick() { FormAds::ShowRewardedVideoAd(kReviveReward); }

// Announces the revive and sets isReLife, then undoes what OnOpen did to the scene: kLose is
// cleared and the hidden object is shown again if it still exists. The crashed rider is cleaned up
// before the form closes.
void LoseForm::OnRevive(EventSender, const GameEventArgs&) {
  World& world = GetWorld();
  GameEntry::Event().Fire(this, ReferencePool::Acquire<EventReLife>());
  if (procedureMain) procedureMain->isReLife = true;
  FormSounds::Play(FormSounds::kButtonClick);
  ResultMan::Set(world, anim, ResultMan::kLose, false);
  SceneObject* fireworks = world.FindObject(Fairworks);
  Log::Info(std::string("Fairworks: ") + (fireworks ? fireworks->Path() : "none"));
  if (fireworks) fireworks->SetActive(true);
  CrashedRider::CleanUp(world);
  Close(true);
}

// Serves both the button and the confirm key. Listeners learn of the restart through EventReStart,
// the procedure through its own flag, so both must be kept in step.
void LoseForm::OnRestartButtonClick() {
  GameEntry::Event().Fire(this, ReferencePool::Acquire<EventReStart>());
  if (procedureMain) procedureMain->_isRestartGame = true;
  FormSounds::Play(FormSounds::kButtonClick);
  ResultMan::Set(GetWorld(), anim, ResultMan::kLose, false);
  CrashedRider::CleanUp(GetWorld());
  Close(true);
}

// Reached directly from the layout's back handler and, after the question, from the dialog that
// AskBack opens.
void LoseForm::OnBackButtonClick() {
  Close(true);
  FormSounds::Play(FormSounds::kButtonClick);
  if (procedureMain) procedureMain->GotoMenu();
}

// Does not close the form itself, so the choice between revive, restart and back is still to be
// made.
void LoseForm::OnReplayButtonClick() {
  FormSounds::Play(FormSounds::kButtonClick);
  ReplayRequest::Ask();
}

}  // namespace crash
