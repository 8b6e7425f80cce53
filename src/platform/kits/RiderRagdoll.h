#pragma once
// A rider that can go limp: Limp() hands the rider's bones to the physics (a rigid body and a
// collider on each main bone, joined by cone joints at the bones' origins) and stops its Animator;
// Firm() takes them back, puts every bone at the local pose it had when it went limp and starts
// the Animator again. Bones the skeleton does not have are left out.
//
// Put it on the rider's root, beside the Animator, above bones named as the game's humanoid
// rider's (Pelvis, Spine, Chest, Head, Left/Right Upper/Lower Arm and Leg). Disabling it (or the
// rider) firms it first. A body that is nothing but a ragdoll (a dead character's stand-in) sets
// LimpOnStart and falls from the pose it was given. Mass in kilograms, velocities in metres and radians per second, world
// axes. Main thread only.

#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class Collider;
class RigidBody;

class RiderRagdoll : public Component {
 public:
  /// The whole rider's mass, shared out between its parts.
  float Mass = 70;
  /// Goes limp, at rest, when it starts.
  bool LimpOnStart = false;

  bool IsLimp() const { return m_Limp; }
  /// Goes limp, every part moving with `velocity` and spinning with `spin` about the rider's
  /// middle (the bike's motion as it was thrown).
  void Limp(Vec3 velocity, Vec3 spin);
  void Firm();

  void Start() override {
    if (LimpOnStart) Limp({}, {});
  }
  void OnDisable() override { Firm(); }

 private:
  struct Part {
    ObjectId Bone = 0;
    RigidBody* Body = nullptr;
    Collider* Shape = nullptr;
    Component* Joint = nullptr;
  };
  struct BonePose {
    ObjectId Bone = 0;
    Vec3 Position;
    Quat Rotation;
  };

  void AddPart(SceneObject& bone, int index);
  void SetOwnCollidersEnabled(bool enabled);
  void JoinParts();

  std::vector<Part> m_Parts;
  std::vector<int> m_PartOfSpec;  // per entry of the part table: index into m_Parts, or -1
  std::vector<BonePose> m_Poses;
  /// The rider's own colliders (a torso volume, say), off while it is limp.
  std::vector<std::pair<ObjectId, Collider*>> m_OwnColliders;
  bool m_Limp = false;
};

}  // namespace crash
