#pragma once
// The form of a lost run: revive at the last check point for a rewarded video ("Revive"),
// restart the level, or go back to the menu (Enter restarts; Esc asks in a dialog before it
// goes back, since a stray Esc would throw the run away). Its title names
// the mode that was lost ("闯关失败" in the survival mode, "挑战失败" in a challenge) and it shows
// the run's time as the clock stopped. The result
// character falls, the riding sounds of the run stop and the scene's fireworks hide while it is
// shown. A watched video (EventRevive, handled before the native answer returns) revives; a
// failed one leaves this form open under AdFailForm for another choice. Opened by the in-game
// form with the main procedure as user data; every way out closes it at once.

#include "platform/engine/SceneObject.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"
#include "ui/DialogParams.h"
#include "ui/UGuiForm.h"

namespace crash {

class ProcedureMain;
class WidgetText;

class LoseForm : public UGuiForm {
 public:
  WidgetText* title = nullptr;  // layout
  WidgetText* time = nullptr;   // layout
  /// Plays the ride just lost back; shown when the run can (layout).
  SceneObject* replayButton = nullptr;
  SceneObject* replayShadow = nullptr;

  /// The reward name of the revive video.
  static constexpr const char* kReviveReward = "Revive";

  static void Register();

  void OnReviveButtonClick();
  void OnRestartButtonClick();
  void OnBackButtonClick();
  void OnReplayButtonClick();

 protected:
  /// Opened with the ProcedureMain.
  const std::type_info* ContextType() const override;
  void OnOpen(const FormContext& context) override;
  void OnClose(bool isShutdown, const void* userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  void OnRevive(EventSender sender, const GameEventArgs& e);
  /// The title of the mode and the time the in-game form stored for the revive.
  void ShowRun();
  /// The two-button question whose confirm goes back to the menu.
  void AskBack();

  ProcedureMain* procedureMain = nullptr;
  /// The result character (ResultMan), 0 when the scene has none.
  ObjectId anim = 0;
  /// The fireworks hidden at the open (tag "Fairworks"), 0 when none was shown.
  ObjectId Fairworks = 0;
  /// The back question; kept here, as the dialog reads it when it opens.
  DialogParams m_BackDialog;
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
