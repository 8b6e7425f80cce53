#include "ui/WinForm.h"

#include <string>

#include "data/Constant.h"
#include "data/PlayerData.h"
#include "flow/EventChallengeGame.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureMain.h"
#include "platform/engine/Log.h"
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
      .Widget("continueButton", &WinForm::continueButton)
      .Widget("continueShadow", &WinForm::continueShadow)
      .Widget("backButton", &WinForm::backButton)
      .Widget("backShadow", &WinForm::backShadow)
      .Handler("OnContinueButtonClick", &WinForm::OnContinueButtonClick)
      .Handler("OnBackButtonClick", &WinForm::OnBackButtonClick);
}

void WinForm::OnInit(const void* userData) {
  UGuiForm::OnInit(userData);
  if (WidgetRect* rect = backButton ? backButton->GetComponent<WidgetRect>() : nullptr) m_BackX = rect->AnchoredPosition().x;
}

void WinForm::OnOpen(const void* userData) {
  UGuiForm::OnOpen(userData);
  procedureMain = const_cast<ProcedureMain*>(static_cast<const ProcedureMain*>(userData));
  OfferNextLevel();
  const std::string shown = GameEntry::DataNode().Get<std::string>(Constant::DataNode::GamePlayTime, "");
  if (Time) Time->SetText(shown);
  Log::Info("WinForm: " + shown);
  FormSounds::Play(FormSounds::kLevelWon);
  anim = ResultMan::Find(GetWorld());
  ResultMan::Set(GetWorld(), anim, ResultMan::kWin, true);
  m_Subscriptions.Add(GameEntry::Event(), EventChallengeGame::EventId(), EventHandler(this, &WinForm::OnChallengeGame));
}

void WinForm::OnClose(bool isShutdown, const void* userData) {
  m_Subscriptions.Clear();
  UGuiForm::OnClose(isShutdown, userData);
  ResultMan::Set(GetWorld(), anim, ResultMan::kWin, false);
}

void WinForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (FormKeys::ConfirmPressed(*this)) OnContinueButtonClick();
  else if (FormKeys::BackPressed(*this)) OnBackButtonClick();
}

void WinForm::OnChallengeGame(EventSender, const GameEventArgs&) { IsChallengeGame = true; }

bool WinForm::WasChallengeGame() const {
  return IsChallengeGame || PlayerData::Instance().CurrnetMode() == "Challenge";
}

void WinForm::OfferNextLevel() {
  const bool next = WasChallengeGame() || PlayerData::Instance().CurrentLevel < PlayerData::MAX_LEVEL;
  for (SceneObject* part : {continueButton, continueShadow})
    if (part) part->SetActive(next);
  const float x = next ? m_BackX : 0;
  for (SceneObject* part : {backButton, backShadow}) {
    WidgetRect* rect = part ? part->GetComponent<WidgetRect>() : nullptr;
    if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
  }
}

void WinForm::OnContinueButtonClick() {
  FormAds::ShowInterstitialAd();
  FormSounds::Play(FormSounds::kButtonClick);
  ResultMan::Set(GetWorld(), anim, ResultMan::kWin, false);
  if (procedureMain) {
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

}  // namespace crash
