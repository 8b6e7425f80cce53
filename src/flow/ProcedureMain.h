#pragma once
// The procedure of a level being played: keeps the current game mode running and carries out,
// in a fixed order, the requests the result and pause forms leave as public flags: back to the
// menu, restart, next level, next challenge level, revive. Each restart, next level and revive
// shuts the game mode down, closes the in-game form, initialises the game mode again (which
// spawns the vehicle) and opens a new in-game form.

#include <map>
#include <memory>

#include "data/GameMode.h"
#include "flow/GameBase.h"
#include "flow/ProcedureBase.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class ProcedureMain final : public ProcedureBase {
 public:
  /// The in-game form's id in the "UIForm" table.
  static constexpr int GameFormId = 104;

  /// Request: revive at the stored revive point (the lose form).
  bool isReLife = false;
  /// Request: replay the level (the lose and pause forms).
  bool _isRestartGame = false;
  /// Request: play the next level (the win form).
  bool IsNextGame = false;
  /// Request: play a random challenge level (the win form).
  bool IsNextChallengeGame = false;

  /// Closes the in-game form at once and asks to go back to the menu at the next update.
  void GotoMenu();

  /// The running game mode, or null.
  GameBase* CurrentGame() const { return m_CurrentGame; }
  /// The serial id of the in-game form, open or still opening, or 0.
  int GameForm() const { return m_GameForm; }

 protected:
  void OnInit(ProcedureMachine& machine) override;
  void OnEnter(ProcedureMachine& machine) override;
  void OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(ProcedureMachine& machine, bool isShutdown) override;
  void OnDestroy(ProcedureMachine& machine) override;

 private:
  void OnOpenUIFormSuccess(EventSender sender, const GameEventArgs& e);
  void OnCloseUIFormComplete(EventSender sender, const GameEventArgs& e);

  /// Makes the mode stored as "GameMode" current and initialises it.
  void StartGame(const ProcedureMachine& machine);
  void ShutdownGame();
  void CloseGameForm();
  void OpenGameForm();
  void ChangeToMenu(ProcedureMachine& machine);

  std::map<crash::GameMode, std::unique_ptr<GameBase>> m_Games;
  GameBase* m_CurrentGame = nullptr;
  bool m_GotoMenu = false;
  /// The open in-game form, by serial id (0: none), so a form gone back to its pool is never touched.
  int m_GameForm = 0;
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
