#pragma once
// The menu: opens the menu form and waits for a start request from the selection forms; then
// stores the game scene and the survival mode and changes scenes. A challenge request (from the
// menu's challenge button) makes the start pick a random level from 1 to 7. A sandbox request
// changes to that sandbox scene instead.

#include "flow/ProcedureBase.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class ProcedureMenu final : public ProcedureBase {
 public:
  /// The menu form's id in the "UIForm" table.
  static constexpr int MenuFormId = 100;

  /// The next start is a challenge start: set by EventChallengeGame, cleared when a game starts.
  bool IsChallengeGame = false;

  /// Asks to start the game at the next update (the vehicle selection form calls it).
  void StartGame() { m_StartGame = true; }
  /// Asks to open the sandbox scene `sceneId` (a row of the "Scene" table) at the next update.
  void OpenSandbox(int sceneId) { m_SandboxScene = sceneId; }
  /// The serial id of the open menu form, or 0.
  int MenuForm() const { return m_MenuForm; }

 protected:
  void OnEnter(ProcedureMachine& machine) override;
  void OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(ProcedureMachine& machine, bool isShutdown) override;

 private:
  void OnOpenUIFormSuccess(EventSender sender, const GameEventArgs& e);
  void OnChallengeGame(EventSender sender, const GameEventArgs& e);

  bool m_StartGame = false;
  int m_SandboxScene = 0;  // 0: none asked for
  /// The open menu form, by serial id (0: none), so a form gone back to its pool is never touched.
  int m_MenuForm = 0;
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
