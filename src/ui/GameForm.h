#pragma once
// The heads-up form of a ride: the control panel of the chosen vehicle, the level clock, the
// arrow towards the next check point, the pause button and the flying chair's take-off and
// landing buttons. It also turns the ride's outcome into screens:
//   - the end point reached (EventOpenResult): the time is recorded (and the best time, outside
//     the challenge mode) and WinForm opens;
//   - the run over (EventGameOver): the elapsed time is kept for a revive and LoseForm opens;
//   - a hazard hit (EventBulletAttack): slow motion for a second of game time, the camera turns
//     to the rider's upper half, and the first hit of the run ends it 3.5 s of game time later
//     (2 s for the car).
// A run has one outcome: whichever of the win and the end comes first closes the run, and the
// other is ignored (a rider blown over the finish line by a mine has won; a car standing still
// after the win form has opened loses nothing).
//
// The clock counts scaled game time from 0 at every open, except the open that follows a revive
// (EventReLife), which resumes from the time kept when the run ended. Esc pauses the ride.
//
// The main procedure opens the form with itself as user data at every start, restart, next
// level and revive; the motorbike controller reads MotorControlBall. Main thread only.

#include <map>

#include "platform/engine/SceneObject.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"
#include "ui/UGuiForm.h"

namespace crash {

class ChairController;
class Node;
class ProcedureMain;
class VirtualJoystick;
class WidgetImage;
class WidgetRect;
class WidgetText;

class GameForm : public UGuiForm {
 public:
  /// Game speed for the slow motion after a hit, and how long it lasts (seconds of game time).
  static constexpr float kHitGameSpeed = 0.2f;
  /// The jolt of every hit: seconds of real time, and metres at its start.
  static constexpr float kHitShakeSeconds = 0.35f;
  static constexpr float kHitShakeMetres = 0.25f;
  static constexpr float kRestoreSpeedDelay = 1.0f;
  /// Seconds of game time from a hit to the camera's turn, and to the end of the run.
  static constexpr float kChangeCameraDelay = 0.2f;
  static constexpr float kSendFailDelay = 3.5f;
  static constexpr float kCarSendFailDelay = 2.0f;
  /// The chair's take-off and landing sound ("Sound" table).
  static constexpr int kChairJetSoundId = 5;

  // Layout.
  /// Points from the vehicle towards the next target check point; hidden while there is none.
  WidgetImage* arrow = nullptr;
  /// The vehicles' control panels; an open shows the current vehicle's and hides the others.
  SceneObject* CarControl = nullptr;
  SceneObject* BikeControl = nullptr;
  SceneObject* FlyChairControl = nullptr;
  SceneObject* MotorBikeControl = nullptr;
  /// The chair's steering stick.
  VirtualJoystick* joystick = nullptr;
  SceneObject* FlyButton = nullptr;
  SceneObject* FlyDownButton = nullptr;
  WidgetText* m_ClockText = nullptr;
  /// The knob of the motorbike's stick: its local position is the motorbike's input.
  WidgetRect* MotorControlBall = nullptr;
  /// The knob of the chair's stick, read for the chair's tilt.
  WidgetRect* ControlBall = nullptr;
  /// The current vehicle's keys, shown instead of the panels' touch hints without a touch screen.
  WidgetText* keysHint = nullptr;
  /// How this ride stands against the ghost of the best one at the last check point.
  SceneObject* ghostPanel = nullptr;
  WidgetText* ghostDiff = nullptr;

  /// This instance's last run time per level, seconds.
  std::map<int, float> ThisTimedic;
  /// Hazard hits in this run.
  int isFailCount = 0;
  /// The camera has turned to the crash in this run.
  bool isChangheCamera = false;
  /// The elapsed time kept when the run ended, seconds.
  float ReLifeTimer = 0;

  /// Registers the class, its layout fields and handlers.
  static void Register();

  /// Elapsed level time, seconds of game time.
  float Timer() const { return m_Timer; }
  /// Shows `timer` seconds on the clock; 24 hours on, the running clock starts again from 0.
  void Clock(float timer);
  /// Shows `text` under the clock, green when the ride is ahead of the ghost, red behind it;
  /// an empty text hides it.
  void ShowGhostDifference(const std::string& text, bool ahead);
  /// The signed angle in degrees (counter-clockwise positive, -180..180) from the vehicle's
  /// heading to the direction of `target`, both seen from above; 0 without a vehicle.
  static float GetAngle(const Node& target);

  // Buttons.
  void Pause();
  void OnSkillJump();
  void OnSkillDown();

  // Delayed calls.
  void RestoreSpeed();
  void ChangeCamera();
  void ShakeCamera();
  void SendFail();

 protected:
  /// Opened with the ProcedureMain.
  const std::type_info* ContextType() const override;
  void OnOpen(const FormContext& context) override;
  void OnClose(bool isShutdown, const void* userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  void OnEventOpenResult(EventSender sender, const GameEventArgs& e);
  void OnOpenLose(EventSender sender, const GameEventArgs& e);
  void OnAttack(EventSender sender, const GameEventArgs& e);
  void OnChairCountinue(EventSender sender, const GameEventArgs& e);
  void OnReLifeGame(EventSender sender, const GameEventArgs& e);

  void Subscribe();
  /// Hangs the game camera under "CamMain" again, after a crash view of the last run.
  void ResetCamera();
  /// Starts the clock at 0, or at the kept time when this open follows a revive.
  void StartClock();
  void ShowVehiclePanel();
  /// On a screen without touch, the current vehicle's keys replace its panel's touch hint.
  void ShowKeysHint();
  /// The clock counts until the run ends: the first hit, or the end point.
  bool ClockRuns() const { return !m_RunEnded && isFailCount == 0; }
  void UpdateArrow();
  /// Writes this run's time as the level's best when it beats the best kept so far; true then.
  bool RecordBestTime(int level, float seconds);
  /// The chair's take-off or landing from its buttons: the controller of the object tagged
  /// "Player" is the one the tilt follows from then on; a take-off of a flying chair, or a
  /// landing of one that does not fly, does nothing.
  void UseChairButton(bool takeOff);
  /// Space presses whichever of the chair's take-off and landing buttons is shown, while the
  /// run goes on and the game is not paused.
  void ChairKeys();
  /// The speed-up key ("Left Shift", a gamepad's right shoulder) holds the car's speed-up button:
  /// EventUpSpeed when it goes down, EventDeafultSpeed when it comes up.
  void SpeedUpKey();
  /// The lose form is open for the chair: its tipping over no longer ends its flight.
  void MarkChairFailSent();
  /// Tilts the flying chair from its stick while it flies, levels it otherwise; runs once a
  /// chair button has found the chair's controller.
  void TiltChair();
  static ChairController* PlayerChairController(World& world);
  /// The controller the chair buttons found last, while it exists.
  ChairController* CurrentChairController() const;

  ProcedureMain* procedureMain = nullptr;
  ObjectId MainCamera = 0;
  ObjectId FlyChair = 0;
  /// The object of the chair's controller, found by the chair buttons (0: none yet).
  ObjectId m_ChairController = 0;
  float m_Timer = 0;
  int m_Hour = 0;
  int m_Minute = 0;
  int m_Second = 0;
  /// The run has ended (won or over); later outcome events are ignored.
  bool m_RunEnded = false;
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
