#pragma once
// The motorbike's controller, on the motorbike's model (a child of the body tagged "Player"): it
// drives the body with forces from the position of the in-game form's motorbike stick ball and
// leans the model.
//
// Every frame, with b the ball's offset in its stick (its local position) and q the model's
// world rotation (quaternion components):
//   - no ball yet (or its form is gone): look for the form object "GameForm(Clone)" and its
//     "MotorControlBall", and end the frame;
//   - -30 < b.x < 30: lean back to (0, q.z, 0); the flame goes out;
//   - b.y > 30: push forward with 30000 N, play sound 9, light the flame, spin the wheels forward;
//   - b.y < -30: push backward with 30000 N, spin the wheels backward;
//   - b.x > 30: lean to (q.x, q.z, -30), light the flame;
//   - b.x < -30: lean to (q.x, q.z, 30), light the flame;
//   - sideways, the push MotorBikeSteering asks for, the stick's side being right past 30, left
//     past -30, else none: it steers smoothly and grips, at most 30000 N either way.
//   - in the air (the body's PitchKeeper says when), b.y past 30 leans the bike forward and past
//     -30 back, once the ball has moved since the take-off (the throttle held over the lip is
//     not a lean); a landing more than kBadLandingDegrees off the ground's slope is a crash: it
//     fires EventBulletAttack, as a hazard's hit does. Take-offs ("MotorBike: in the air") and
//     landings ("MotorBike: landed N degrees off the ground", "MotorBike: a bad landing, ...")
//     are logged.
// The tests are independent (upper right pushes forward and right). Pushes stop once the rider
// has been hit (EventBulletAttack); the lean back to the middle does not. Leaning is a 1-second
// tween of the model's local rotation, started anew every frame that asks for it.
//
// The hit subscription is held while the component is enabled; each enabling starts a new ride
// (not hit). Forces are newtons, added for the next physics step. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"
#include "vehicles/MotorBikeSteering.h"

namespace crash {

class PitchKeeper;
class RigidBody;

class MotorBike final : public Component {
 public:
  static constexpr float kBallThreshold = 30;
  static constexpr float kPush = 30000;
  static constexpr float kLeanDegrees = 30;
  static constexpr float kLeanSeconds = 1;
  static constexpr int kBoostSoundId = 9;
  static constexpr float kBadLandingDegrees = 35;

  SceneObject* FrontWheel = nullptr;
  SceneObject* BackWheel = nullptr;
  SceneObject* Fire = nullptr;
  /// The wheel spin factor: the wheels turn Speed × 36 degrees per second of physics step.
  float Speed = 20;
  bool isDead = false;

  /// The motorbike stick ball of the in-game form, once found (or as a test sets it).
  SceneObject* ControlBall() const;
  void SetControlBall(SceneObject* ball);
  /// The motorbike body (the object tagged "Player"), found at start.
  SceneObject* SportBike() const;

  void OnAttack(EventSender sender, const GameEventArgs& e);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void FindControlBall();
  void LeanTo(Vec3 eulerDegrees);
  void SpinWheels(float degrees);
  void SetFire(bool lit);
  void PushSideways(RigidBody& body, float stickSide);
  /// `stickUp`: 1 with the ball up past the threshold, -1 down past it, else 0.
  void LeanInTheAir(PitchKeeper& keeper, float stickUp);

  ObjectId m_ControlBall = 0;
  ObjectId m_SportBike = 0;
  EventSubscriptions m_Subscriptions;
  MotorBikeSteering m_Steering;
  /// The ball's side (as stickUp) held since the take-off, or kNoSide once it has moved.
  static constexpr float kNoSide = 2;
  float m_HeldAtTakeOff = 0;
  bool m_InTheAir = false;
};

}  // namespace crash
