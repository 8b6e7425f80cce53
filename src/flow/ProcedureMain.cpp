/*
 * Drives a ride as a repeated cycle of ShutdownGame, StartGame and OpenGameForm, run from OnUpdate
 * when a request flag is found set. m_Games owns the game modes and m_CurrentGame borrows one of
 * them, null meaning that nothing is running. The serial id in m_GameForm ties the in-game form to
 * the cycle. Each request branch clears its flag as it is served, so a request is carried out
 * once, and the old game is shut down before the next one is initialised.
 */
#include "flow/ProcedureMain.h"

#include <string>

#include "data/Constant.h"
#include "data/PlayerData.h"
#include "flow/FormOpener.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureChangeScene.h"
#include "flow/SurvivalGame.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/framework/CloseUIFormCompleteEventArgs.h"
#include "platform/framework/ConfigService.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/OpenUIFormSuccessEventArgs.h"
#include "platform/framework/UIFormService.h"

namespace crash {

void ProcedureMain::OnInit(ProcedureMachine& machine) {
  ProcedureBase::OnInit(machine);
  m_Games.emplace(crash::GameMode::Survival, std::make_unique<SurvivalGame>());
}

void ProcedureMain::OnDestroy(ProcedureMachine& machine) {
  // Destroys the modes m_CurrentGame points into, so that pointer must be null by now;
  // ShutdownGame in OnLeave sees to it.
  m_Games.clear();
  ProcedureBase::OnDestroy(machine);
}

void ProcedureMain::OnEnter(ProcedureMachine& machine) {
  ProcedureBase::OnEnter(machine);
  m_GotoMenu = false;
  StartGame(machine);
  OpenGameForm();
  _isRestartGame = false;
  EventBus& bus = GameEntry::Event();
  m_Subscriptions.Add(bus, OpenUIFormSuccessEventArgs::EventId(), EventHandler(this, &ProcedureMain::OnOpenUIFormSuccess));
  m_Subscriptions.Add(bus, CloseUIFormCompleteEventArgs::EventId(), EventHandler(this, &ProcedureMain::OnCloseUIFormComplete));
}

void ProcedureMain::OnLeave(ProcedureMachine& machine, bool isShutdown) {
  ShutdownGame();
  m_Subscriptions.Clear();
  m_GameForm = 0;
  ProcedureBase::OnLeave(machine, isShutdown);
}

void ProcedureMain::OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(machine, elapseSeconds, realElapseSeconds);
  // The game updates before the flags are tested, so a request raised during its update is served
  // in the same frame.
  if (m_CurrentGame) m_CurrentGame->Update(elapseSeconds, realElapseSeconds);

  if (m_GotoMenu) {
    m_GotoMenu = false;
    ShutdownGame();
    _isRestartGame = false;
    m_GameForm = 0;
    ChangeToMenu(machine);
    // Without this return a restart or next-level flag set in the same frame would start a game
    // after the change to the menu was asked for.
    return;
  }
  if (_isRestartGame) {
    ShutdownGame();
    CloseGameForm();
    _isRestartGame = false;
    // Reset before StartGame, which may already pick the spawn point while initialising.
    GameEntry::DataNode().Set(Constant::DataNode::ReLifePointIndex, 0);
    StartGame(machine);
    // A time scale left over from the previous ride must not carry into the new one.
    World::Current().GetTime().SetTimeScale(1.0f);
    OpenGameForm();
  }
  if (IsNextGame) {
    ShutdownGame();
    PlayerData& player = PlayerData::Instance();
    ++player.CurrentLevel;
    CloseGameForm();
    IsNextGame = false;
    // The level was raised first: finishing MAX_LEVEL gives MAX_LEVEL + 1 and ends in the menu,
    // while finishing the level before it still plays MAX_LEVEL.
    if (player.CurrentLevel > PlayerData::MAX_LEVEL) {
      ChangeToMenu(machine);
      return;
    }
    StartGame(machine);
    OpenGameForm();
  }
  if (IsNextChallengeGame) {
    ShutdownGame();
    PlayerData::Instance().CurrentLevel = Random::Range(1, PlayerData::MAX_LEVEL);
    CloseGameForm();
    IsNextChallengeGame = false;
    StartGame(machine);
    OpenGameForm();
  }
  // Unlike a restart, this leaves ReLifePointIndex as stored, because SurvivalGame::ReviveIndex
  // reads it to find the checkpoint.
  if (isReLife) {
    ShutdownGame();
    CloseGameForm();
    isReLife = false;
    StartGame(machine);
    World::Current().GetTime().SetTimeScale(1.0f);
    OpenGameForm();
  }
}

void ProcedureMain::GotoMenu() {
  CloseGameForm();
  m_GotoMenu = true;
}

void ProcedureMain::StartGame(const ProcedureMachine& machine) {
  const int mode = machine.GetData(Constant::ProcedureData::GameMode);
  const auto found = m_Games.find(static_cast<crash::GameMode>(mode));
  // With an unregistered mode m_CurrentGame becomes null, which OnUpdate and ShutdownGame both
  // accept.
  if (found == m_Games.end()) {
    Log::Warning("ProcedureMain: no game mode " + std::to_string(mode) + " is registered; nothing is played");
    m_CurrentGame = nullptr;
    return;
  }
  m_CurrentGame = found->second.get();
  m_CurrentGame->Initialize();
}

void ProcedureMain::ShutdownGame() {
  // Makes a second call harmless, as when OnLeave follows a branch that has already shut the game
  // down.
  if (!m_CurrentGame) return;
  m_CurrentGame->Shutdown();
  m_CurrentGame = nullptr;
}

void ProcedureMain::CloseGameForm() {
  if (m_GameForm == 0) return;
  UIFormService& ui = GameEntry::UI();
  // A form still loading has to be closed too, or it would appear after the ride it was opened
  // for. An id the service no longer knows is just forgotten.
  if (ui.HasUIForm(m_GameForm) || ui.IsLoadingUIForm(m_GameForm)) ui.CloseUIForm(m_GameForm);
  m_GameForm = 0;
}

void ProcedureMain::OpenGameForm() { m_GameForm = FormOpener::OpenUIForm(GameFormId, this); }

void ProcedureMain::ChangeToMenu(ProcedureMachine& machine) {
  machine.SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Menu"));
  ChangeState<ProcedureChangeScene>(machine);
}

void ProcedureMain::OnOpenUIFormSuccess(EventSender, const GameEventArgs& e) {
  // The pause and result forms are opened with this procedure as user data too; only the open
  // asked for by OpenGameForm is the game form.
  const auto& opened = static_cast<const OpenUIFormSuccessEventArgs&>(e);
  if (opened.UserData != this || opened.SerialId != m_GameForm) return;
  m_GameForm = opened.SerialId;
}

void ProcedureMain::OnCloseUIFormComplete(EventSender, const GameEventArgs&) {}

}  // namespace crash
