#pragma once
// The controller on the bicycle's crank (its own node is the crank).
//
// Every physics step, while the controls' Vertical is above 0: the crank turns 3 degrees about
// its X axis and the pedals with it (the right one back, the left one on), the rider's pedalling
// animation runs (playback speed 1), the centre-of-mass marker sways sideways with the crank
// (|crank quaternion x| / 25 - 0.02 metres) and the rider leans with it (marker x × 200 degrees,
// while the marker is within 0.1 of the middle). Otherwise the pedalling animation freezes
// (speed 0). Either way the rider shifts sideways with the steering (Horizontal / 10 metres).
// The animation speed is driven only when the rider's animation was in "Ride a Bike" when the
// controller started, and only until the rider is hit (EventBulletAttack). The rider is moved
// only while it sits on the bicycle.
//
// Every frame, each stunt key that went down starts its timed routine (several may run at once):
// Space the bunny hop, N the back flip, M the half turn, B the hop to the right, Slash the hold,
// 2 the manual (an animation only). While the back flip, the half turn or the hold runs,
// stuntIsOn tells the bicycle body not to declare a crash.
//
// Subscriptions (EventOpenResult and EventGameOver to StopRide, which does nothing;
// EventBulletAttack to OnAttack) are held while the component is enabled; each enabling starts
// a new ride: not hit, no stunt holding the bike. Main thread only.

#include "platform/anim/AnimatorStateInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"
#include "platform/kits/BicycleStuntGuard.h"

namespace crash {

class Animator;
class BicycleBody;
class BicycleRider;
class Node;
class RigidBody;
class SceneObject;
class controlHub;

class pedalControls final : public Component, public BicycleStuntGuard {
 public:
  static constexpr float kCrankStepDegrees = 3;

  /// The rider's animation controller (scene data).
  Animator* animator = nullptr;
  /// The state of layer 0 of `animator` when the controller started.
  AnimatorStateInfo animatorInfo;
  /// The bicycle body of the object tagged "Player" (kept; not used here).
  BicycleBody* linkToBike = nullptr;
  /// The rider-animation component of this bicycle's rider.
  BicycleRider* linkToRider = nullptr;
  SceneObject* pedalLeft = nullptr;
  SceneObject* pedalRight = nullptr;
  /// The object "gameScenario" and its controls.
  SceneObject* ctrlHub = nullptr;
  controlHub* outsideControls = nullptr;
  /// The centre-of-mass marker, the rider's root and the node carrying the bicycle's rigid body
  /// (scene data).
  Node* CoM = nullptr;
  Node* veloMan = nullptr;
  Node* stuntBike = nullptr;
  bool stuntIsOn = false;
  bool isSound = false;
  bool inStunt = false;
  bool isAttack = false;

  bool StuntHoldsBike() const override { return stuntIsOn; }

  void StopRide(EventSender sender, const GameEventArgs& e);
  void OnAttack(EventSender sender, const GameEventArgs& e);

  Routine StuntBunnyHope();
  Routine StuntBackFlip360();
  Routine StuntTurnLeft180();
  Routine StuntBunnyShiftRight();
  Routine StuntHoldForOneSecond();
  void StuntManual();

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  RigidBody* BikeBody() const;
  void PlayStunt(const char* stunt) const;
  /// The world direction of the crank's X axis now.
  Vec3 CrankRight() const;
  bool RiderOnBike() const;
  void SetPedallingSpeed(float speed) const;
  void Pedal();

  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
