#pragma once
// Where a vehicle's rider sits: this object is the rider's parent while it rides. Things that
// happen to a rider take it away from its seat (a crash throws it off as a ragdoll, a hazard
// leaves it lying in the vehicle's entity group with a collider of its own); Restore() puts it
// back as it was when the seat woke: under this object at its old local pose, limp bones
// firm again, colliders added to its root since then gone, shown again if a hazard hid it. A seat restores its rider whenever
// it is enabled or disabled, so a vehicle hidden after a crash and shown again from its pool
// carries its rider again. Main thread only.

#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class RiderSeat : public Component {
 public:
  /// The rider: a child of this object when the seat wakes.
  SceneObject* Rider() const;
  void SetRider(SceneObject* rider);
  /// The rider is there, sits on this seat and is not a ragdoll.
  bool IsSeated() const;
  void Restore();

  void Awake() override;
  void OnEnable() override { Restore(); }
  void OnDisable() override { Restore(); }

 private:
  ObjectId m_Rider = 0;
  Vec3 m_LocalPosition;
  Quat m_LocalRotation;
  std::size_t m_Colliders = 0;
  bool m_Awake = false;
};

}  // namespace crash
