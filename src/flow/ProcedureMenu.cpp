/*
 * Waits in the menu until a form asks for a game or a sandbox scene, then hands the target to
 * ProcedureChangeScene through the machine's data. Requests are only recorded when they arrive, by
 * StartGame, OpenSandbox or the challenge event, and OnUpdate acts on them. A sandbox request is
 * tested first and so wins over a start request made in the same frame.
 */
#include "flow/ProcedureMenu.h"

#include <string>

#include "data/Constant.h"
#include "data/PlayerData.h"
#include "flow/EventChallengeGame.h"
#include "flow/FormOpener.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureChangeScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/framework/ConfigService.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/OpenUIFormSuccessEventArgs.h"
#include "platform/framework/UIFormService.h"

namespace crash {

void ProcedureMenu::OnEnter(ProcedureMachine& machine) {
  ProcedureBase::OnEnter(machine);
  EventBus& bus = GameEntry::Event();
  // Subscribed before the form is opened, so that a success event raised during the open call is
  // not missed.
  m_Subscriptions.Add(bus, OpenUIFormSuccessEventArgs::EventId(), EventHandler(this, &ProcedureMenu::OnOpenUIFormSuccess));
  m_Subscriptions.Add(bus, EventChallengeGame::EventId(), EventHandler(this, &ProcedureMenu::OnChallengeGame));
  Log::Info("Menu流程");
  m_StartGame = false;
  m_SandboxScene = 0;
  Log::Info("最远关卡" + std::to_string(PlayerData::Instance().NewestLevel()));
  FormOpener::OpenUIForm(MenuFormId, this);
}

void ProcedureMenu::OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(machine, elapseSeconds, realElapseSeconds);
  if (m_SandboxScene != 0) {
    machine.SetData(Constant::ProcedureData::NextSceneId, m_SandboxScene);
    ChangeState<ProcedureChangeScene>(machine);
    return;
  }
  if (!m_StartGame) return;
  if (IsChallengeGame) {
    // The level has to be chosen before the scene change, since the game procedure plays whatever
    // CurrentLevel holds.
    PlayerData::Instance().CurrentLevel = Random::Range(1, PlayerData::MAX_LEVEL);
    IsChallengeGame = false;
  }
  machine.SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Game"));
  // ProcedureMain::StartGame casts this number back to a GameMode to look up the mode.
  machine.SetData(Constant::ProcedureData::GameMode, 0);
  ChangeState<ProcedureChangeScene>(machine);
}

void ProcedureMenu::OnLeave(ProcedureMachine& machine, bool isShutdown) {
  m_Subscriptions.Clear();
  if (m_MenuForm != 0) {
    UIFormService& ui = GameEntry::UI();
    // The form may already have been closed by other means, so the id is checked before it is
    // used.
    if (ui.HasUIForm(m_MenuForm)) ui.CloseUIForm(m_MenuForm);
    m_MenuForm = 0;
  }
  ProcedureBase::OnLeave(machine, isShutdown);
}

void ProcedureMenu::OnOpenUIFormSuccess(EventSender, const GameEventArgs& e) {
  const auto& opened = static_cast<const OpenUIFormSuccessEventArgs&>(e);
  // Other forms raise this event too; the user data given in OnEnter singles out the menu form.
  if (opened.UserData != this) return;
  m_MenuForm = opened.SerialId;
}

void ProcedureMenu::OnChallengeGame(EventSender, const GameEventArgs&) { IsChallengeGame = true; }

}  // namespace crash
