#pragma once
// The form of a won level: the run's time as the clock showed it, the medal it earned (by the
// level's par times; "no medal" when slower) with "新纪录" beside it when the time is the level's
// new best, and the result character cheering. Continue goes on to the next level, or, in the challenge mode, to another random
// challenge level; back returns to the menu. After the last level of the survival mode there is
// no next level: only back is offered, in the middle. Enter continues, Esc goes back. Opened by the
// in-game form with the main procedure as user data; every way out closes it at once.

#include "platform/engine/SceneObject.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"
#include "ui/UGuiForm.h"

namespace crash {

class ProcedureMain;
class WidgetText;

class WinForm : public UGuiForm {
 public:
  /// Shows the run's time (layout).
  WidgetText* Time = nullptr;
  /// Shows the medal's name in its colour (layout).
  WidgetText* Medal = nullptr;
  /// Shown only for a new best time (layout).
  SceneObject* NewRecord = nullptr;
  // The two buttons and their shadows (layout).
  SceneObject* continueButton = nullptr;
  SceneObject* continueShadow = nullptr;
  SceneObject* backButton = nullptr;
  SceneObject* backShadow = nullptr;
  /// Plays the ride just won back; shown when the run can (layout).
  SceneObject* replayButton = nullptr;
  SceneObject* replayShadow = nullptr;
  /// A challenge start was announced while the form was open.
  bool IsChallengeGame = false;

  static void Register();

  void OnContinueButtonClick();
  void OnBackButtonClick();
  void OnReplayButtonClick();

 protected:
  void OnInit(const FormContext& context) override;
  /// Opened with the ProcedureMain.
  const std::type_info* ContextType() const override;
  void OnOpen(const FormContext& context) override;
  void OnClose(bool isShutdown, const void* userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  void OnChallengeGame(EventSender sender, const GameEventArgs& e);
  /// The level just won was a challenge game.
  bool WasChallengeGame() const;
  /// Continue is shown unless the survival mode has no level after this one.
  void OfferNextLevel();
  /// The medal and the new-record mark of the run the in-game form handed over.
  void ShowMedal();

  ProcedureMain* procedureMain = nullptr;
  /// Where the layout puts back, beside continue.
  float m_BackX = 0;
  /// The result character (ResultMan), 0 when the scene has none.
  ObjectId anim = 0;
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
