#pragma once
// The flying chair's flight, on the chair's body (tagged "Player", with the rigid body and the
// trigger that meets the ground). Two modes: on the ground a rigid body under gravity with its
// rotation frozen (constraints 112); in flight gravity off and rotation and height frozen (116),
// the in-game form tilting the chair's model from its stick.
//   - take off (OnFlyButtonClick): refused once the rider has been hit; otherwise the flame
//     lights, gravity goes off, constraints 116, and the body climbs 2 m over 2 s of game time;
//     the end of the climb toggles IsFly (so a second take-off within the climb toggles it back);
//   - land (OnFlyDownButtonClick): constraints 112, gravity on, flame off; IsFly stays set until
//     the ground is met;
//   - ground contact, each physics step for each collider in the trigger: IsGround is whether it
//     is tagged "Ground" (the last one reported decides); meeting the ground in flight lands the
//     chair as above, clears IsFly and fires EventOnChairCountinue (queued), so the form offers
//     take-off again; the ground met while climbing changes nothing else;
//   - tilt watch, every frame: a body turned past 0.18 in its rotation's X or Z component (about
//     20.7 degrees) stops flying, unless the lose form is open for it (IsSendFail); gravity and
//     constraints stay as they are, so the chair hovers;
//   - hit (EventBulletAttack): IsFly off, the flame out, and no take-off after that.
// The hit is heard while the component is enabled; each enabling starts a new ride (grounded,
// not hit). Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class RigidBody;

class ChairController final : public Component {
 public:
  /// Constraint sets: rotation frozen (on the ground), rotation and height frozen (in flight).
  static constexpr int kGroundConstraints = 112;
  static constexpr int kFlightConstraints = 116;
  /// The climb of a take-off: metres, over seconds of game time.
  static constexpr float kClimbHeight = 2;
  static constexpr float kClimbSeconds = 2;
  /// Beyond this rotation component (X or Z) the chair has tipped over.
  static constexpr float kTipLimit = 0.18f;

  bool IsFly = false;
  bool IsGround = false;
  /// The rocket flame, shown in flight.
  SceneObject* FIre = nullptr;
  bool IsSendFail = false;

  bool IsAttack() const { return m_IsAttack; }
  /// The controller's own object: the chair's body.
  SceneObject& FlyChair() { return Object(); }

  void OnFlyButtonClick();
  void OnFlyDownButtonClick();
  void ChangeIsFly() { IsFly = !IsFly; }
  void Attacked(EventSender sender, const GameEventArgs& e);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerStay(Collider& other) override;

 private:
  void Land();
  void SetFire(bool lit);
  RigidBody* Body() const;

  bool m_IsAttack = false;
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
