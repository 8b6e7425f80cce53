/*
 * Presents the result of a won run and passes the player's next step to the main procedure. OnOpen
 * reads the time, medal and record from the data nodes, lays out the buttons and starts the
 * character's win pose. The button handlers then set a flag on the procedure, send it to the menu
 * or ask for a replay. Whether the run was a challenge decides both if Continue is offered and
 * which flag it sets.
 */
#include "ui/WinForm.h"

#include <algorithm>
#include <string>

#include "data/Constant.h"
#include "data/Medal.h"
#include "data/PlayerData.h"
#include "flow/EventChallengeGame.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureMain.h"
#include "flow/ReplayRequest.h"
#include "platform/engine/Log.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EventBus.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetText.h"
#include "ui/FormAds.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/FormSounds.h"
#include "ui/ResultMan.h"

namespace crash {

void WinForm::Register() {
  FormBinding::Register<WinForm>("WinForm")
      .Widget("Time", &WinForm::Time)
      .Widget("Medal", &WinForm::Medal)
      .Widget("NewRecord", &WinForm::NewRecord)
      .Widget("continueButton", &WinForm::continueButton)
      .Widget("continueShadow", &WinForm::continueShadow)
      .Widget("backButton", &WinForm::backButton)
      .Widget("backShadow", &WinForm::backShadow)
      .Widget("replayButton", &WinForm::replayButton)
      .Widget("replayShadow", &WinForm::replayShadow)
      .Handler("OnContinueButtonClick", &WinForm::OnContinueButtonClick)
      .Handler("OnBackButtonClick", &WinForm::OnBackButtonClick)
      .Handler("OnReplayButtonClick", &WinForm::OnReplayButtonClick);
}

void WinForm::OnInit(const FormContext& context) {
  UGuiForm::OnInit(context);
  // Read once at creation, because OfferNextLevel later overwrites this x with 0 when back stands
  // alone and needs the original to restore it.
  if (WidgetRect* rect = backButton ? backButton->GetComponent<WidgetRect>() : nullptr) m_BackX = rect->AnchoredPosition().x;
}

const std::type_info* WinForm::ContextType() const { return &typeid(ProcedureMain); }

void WinForm::OnOpen(const FormContext& context) {
  UGuiForm::OnOpen(context);
  procedureMain = context.Get<ProcedureMain>();
  OfferNextLevel();
  for (SceneObject* part : {replayButton, replayShadow})
    if (part) part->SetActive(ReplayRequest::Available());
  const std::string shown = GameEntry::DataNode().Get<std::string>(Constant::DataNode::GamePlayTime, "");
  if (Time) Time->SetText(shown);
  Log::Info("WinForm: " + shown);
  ShowMedal();
  FormSounds::Play(FormSounds::kLevelWon);
  anim = ResultMan::Find(GetWorld());
  ResultMan::Set(GetWorld(), anim, ResultMan::kWin, true);
  m_Subscriptions.Add(GameEntry::Event(), EventChallengeGame::EventId(), EventHandler(this, &WinForm::OnChallengeGame));
}

void WinForm::OnClose(bool isShutdown, const void* userData) {
  // Unsubscribing first keeps a closed form from being told of later challenge starts.
  m_Subscriptions.Clear();
  UGuiForm::OnClose(isShutdown, userData);
  // Continue and Back already end the win pose themselves; this covers a close that comes by
  // another way.
  ResultMan::Set(GetWorld(), anim, ResultMan::kWin, false);
}

void WinForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // Confirm takes precedence when both keys are pressed in the same frame, so only one way out
  // runs.
  if (FormKeys::ConfirmPressed(*this)) OnContinueButtonClick();
  else if (FormKeys::BackPressed(*this)) OnBackButtonClick();
}

void WinForm::OnChallengeGame(EventSender, const GameEventArgs&) { IsChallengeGame = true; }

bool WinForm::WasChallengeGame() const {
  // Either sign is enough: the event heard while the form was open, or the mode the player data
  // still holds.
  return IsChallengeGame || PlayerData::Instance().CurrnetMode() == "Challenge";
}

void WinForm::OfferNextLevel() {
  // A challenge always has a next game, whatever CurrentLevel says. Otherwise the level must be
  // below MAX_LEVEL: on the last one, next is false and back moves to x = 0.
  const bool next = WasChallengeGame() || PlayerData::Instance().CurrentLevel < PlayerData::MAX_LEVEL;
  for (SceneObject* part : {continueButton, continueShadow})
    if (part) part->SetActive(next);
  const float x = next ? m_BackX : 0;
  for (SceneObject* part : {backButton, backShadow}) {
    WidgetRect* rect = part ? part->GetComponent<WidgetRect>() : nullptr;
    // Only x changes; button and shadow each keep their own y, so the shadow's vertical offset
    // survives.
    if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
  }
}

void WinForm::ShowMedal() {
  DataNodeTree& nodes = GameEntry::DataNode();
  const int earned = nodes.Get<int>(Constant::DataNode::GameMedal, 0);
  // The clamp keeps the cast within the enum: a stored 99 becomes Gold and -1 becomes 0. The type
  // is written crash::Medal because the text widget member Medal hides it inside this class.
  const auto medal = static_cast<crash::Medal>(std::clamp(earned, 0, static_cast<int>(crash::Medal::Gold)));
  const bool record = nodes.Get<bool>(Constant::DataNode::NewRecord, false);
  if (Medal) {
    Medal->SetText(GameEntry::Localization().GetString(std::string(Medals::NameKey(medal))));
    Medal->SetColor(Medals::Colour(medal));
  }
  if (NewRecord) NewRecord->SetActive(record);
  Log::Info("WinForm: medal " + std::string(Medals::LogName(medal)) + (record ? ", 新纪录" : ""));
}

void WinForm::OnContinueButtonClick() {
  FormAds::ShowInterstitialAd();
  FormSounds::Play(FormSounds::kButtonClick);
  ResultMan::Set(GetWorld(), anim, ResultMan::kWin, false);
  if (procedureMain) {
    // The mode must be read before IsChallengeGame is cleared below, or a challenge known only
    // from the event would continue as an ordinary game.
    if (WasChallengeGame()) procedureMain->IsNextChallengeGame = true;
    else procedureMain->IsNextGame = true;
  }
  IsChallengeGame = false;
  Close(true);
}

void WinForm::OnBackButtonClick() {
  Close(true);
  FormSounds::Play(FormSounds::kButtonClick);
  if (procedureMain) procedureMain->GotoMenu();
  ResultMan::Set(GetWorld(), anim, ResultMan::kWin, false);
}

void WinForm::OnReplayButtonClick() {
  FormSounds::Play(FormSounds::kButtonClick);
  // Only asks for the replay; the form is not closed here and the win pose is left to OnClose.
  ReplayRequest::Ask();
}

}  // namespace crash
