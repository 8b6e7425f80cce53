/*
 * Switches a skeleton between animation and physics, driven by a fixed table of parts. Limp stops
 * the Animator and the rider's own colliders, records the bones' local poses, gives each table
 * bone it finds a collider and a body, sets them moving and joins them last. Missing bones leave
 * gaps, so m_PartOfSpec translates a table row into an index in m_Parts. Firm takes the joints,
 * shapes and bodies away, then restores the poses, the colliders and the Animator. Component
 * pointers are stored beside object ids, and the id is looked up before the pointer is used to
 * undo anything.
 */
#include "platform/kits/RiderRagdoll.h"

#include <array>
#include <cmath>
#include <memory>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace crash {
namespace {

enum class Shape { Box, Capsule, Sphere };

/// One part of the ragdoll: the bone it moves, the part it hangs from (-1 for the root), the bone
/// its capsule reaches to, its shape and size, its share of the mass and how far its joint bends.
struct PartSpec {
  std::string_view Bone;
  // A row number in kParts, not an index into m_Parts, so inserting or moving a row means
  // renumbering the parents that point past it.
  int Parent;
  std::string_view Reach;   // Capsule: the child bone the segment runs to
  Shape Form;
  Vec3 Size;                // Box: full size; Capsule / Sphere: x is the radius
  Vec3 Centre;              // Box / Sphere centre in the bone's space
  // Fraction of the rider's Mass: at 70 kg the chest's 0.20 gives a 14 kg body.
  float MassShare;
  // Both limits are in degrees, turned into radians by Join; the root's are unused, as it hangs
  // from nothing.
  float SwingDegrees;
  float TwistDegrees;
};

constexpr std::array<PartSpec, 12> kParts = {{
    {"Pelvis", -1, "", Shape::Box, {0.30f, 0.18f, 0.20f}, {0, 0.03f, 0}, 0.16f, 0, 0},
    {"Spine", 0, "Chest", Shape::Capsule, {0.12f, 0, 0}, {}, 0.14f, 25, 15},
    {"Chest", 1, "", Shape::Box, {0.36f, 0.28f, 0.20f}, {0, 0.12f, 0}, 0.20f, 25, 15},
    {"Head", 2, "", Shape::Sphere, {0.11f, 0, 0}, {0, 0.08f, 0}, 0.08f, 35, 30},
    {"LeftUpperArm", 2, "LeftLowerArm", Shape::Capsule, {0.05f, 0, 0}, {}, 0.03f, 80, 30},
    {"LeftLowerArm", 4, "LeftHand", Shape::Capsule, {0.045f, 0, 0}, {}, 0.02f, 70, 20},
    {"RightUpperArm", 2, "RightLowerArm", Shape::Capsule, {0.05f, 0, 0}, {}, 0.03f, 80, 30},
    {"RightLowerArm", 6, "RightHand", Shape::Capsule, {0.045f, 0, 0}, {}, 0.02f, 70, 20},
    {"LeftUpperLeg", 0, "LeftLowerLeg", Shape::Capsule, {0.07f, 0, 0}, {}, 0.10f, 60, 20},
    {"LeftLowerLeg", 8, "LeftFoot", Shape::Capsule, {0.055f, 0, 0}, {}, 0.05f, 60, 10},
    {"RightUpperLeg", 0, "RightLowerLeg", Shape::Capsule, {0.07f, 0, 0}, {}, 0.10f, 60, 20},
    {"RightLowerLeg", 10, "RightFoot", Shape::Capsule, {0.055f, 0, 0}, {}, 0.05f, 60, 10},
}};

// Limp limbs still lose their swing quickly, so a thrown rider settles instead of flailing.
constexpr float kPartDrag = 0.05f;
constexpr float kPartAngularDrag = 1.5f;

/// A cone joint between a part and the part it hangs from; it leaves the simulation with the part
/// (before the bodies it joins can go).
class RagdollJoint final : public Component {
 public:
  void Join(PhysicsWorld& physics, RigidBody& parent, RigidBody& child, Vec3 anchor, const Quat& frame,
            const PartSpec& spec) {
    m_Joint = std::make_unique<ConeJoint>(physics, parent, child, anchor, frame, spec.SwingDegrees * kDeg2Rad,
                                          spec.TwistDegrees * kDeg2Rad);
  }
  // Firm disables the component before destroying it, which takes the joint out while both bodies
  // still exist. The pointer is null if Join never ran.
  void OnDisable() override {
    if (m_Joint) m_Joint->Remove();
  }

 private:
  std::unique_ptr<ConeJoint> m_Joint;
};

/// The rotation taking +X to `direction`.
Quat XTowards(Vec3 direction) { return Quat::FromToRotation(Vec3::Right(), direction); }

}  // namespace

void RiderRagdoll::Limp(Vec3 velocity, Vec3 spin) {
  // A second call while limp would record the ragdoll's own colliders and fallen pose as the ones
  // to restore. The physics check also covers the later dereferences here and in JoinParts.
  if (m_Limp || !PhysicsWorld::Of(GetWorld())) return;
  m_Limp = true;
  if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);
  // Gathered before AddPart runs, so the list holds none of the ragdoll's shapes. Colliders that
  // were already off are not listed, so Firm does not switch them on.
  m_OwnColliders.clear();
  for (Collider* own : Object().GetComponentsInChildren<Collider>())
    if (own->Enabled()) m_OwnColliders.emplace_back(own->Object().Id(), own);
  SetOwnCollidersEnabled(false);
  // Poses are taken before the bones get bodies that can move them. The root is left out, so
  // firming does not reset its own placement.
  m_Poses.clear();
  for (SceneObject* bone : World::FindAllWithNamePrefix(Object(), ""))
    if (bone != &Object()) m_Poses.push_back({bone->Id(), bone->GetNode().LocalPosition(), bone->GetNode().LocalRotation()});
  m_Parts.clear();
  // Every row starts as -1, and AddPart overwrites the rows whose bone is found.
  m_PartOfSpec.assign(kParts.size(), -1);
  for (std::size_t i = 0; i < kParts.size(); ++i)
    if (SceneObject* bone = Object().FindDescendant(kParts[i].Bone)) AddPart(*bone, static_cast<int>(i));
  PhysicsWorld& physics = *PhysicsWorld::Of(GetWorld());
  physics.SyncNow();
  const Vec3 middle = GetNode().Position();
  for (const Part& part : m_Parts) {
    // Velocity of a point on a turning rigid body, so the parts set off as one piece. With a spin
    // of (0, 0, 2), a part 0.5 m above the middle gains (-1, 0, 0) m/s.
    part.Body->SetVelocity(velocity + Cross(spin, part.Body->WorldCenterOfMass() - middle));
    part.Body->SetAngularVelocity(spin);
  }
  JoinParts();
}

void RiderRagdoll::AddPart(SceneObject& bone, int index) {
  const PartSpec& spec = kParts[static_cast<std::size_t>(index)];
  Collider* shape = nullptr;
  if (spec.Form == Shape::Box) {
    auto* box = bone.AddComponent<BoxCollider>();
    box->SetCenter(spec.Centre);
    box->SetSize(spec.Size);
    shape = box;
  } else if (spec.Form == Shape::Sphere) {
    auto* ball = bone.AddComponent<SphereCollider>();
    ball->SetCenter(spec.Centre);
    ball->SetRadius(spec.Size.x);
    shape = ball;
  } else {
    const SceneObject* reach = bone.FindChild(spec.Reach);
    // The child's local position is the segment from this bone's origin to the next. Without that
    // child the limb is taken as 0.3 m long, down the bone's Y axis.
    const Vec3 segment = reach ? reach->GetNode().LocalPosition() : Vec3{0, -0.3f, 0};
    auto* capsule = bone.AddComponent<CapsuleCollider>();
    capsule->SetRadius(spec.Size.x);
    capsule->SetDirection(CapsuleCollider::Y);
    capsule->SetCenter(segment * 0.5f);
    // The height includes both round ends: the 0.3 m fallback with a 0.05 radius gives 0.4 m,
    // centred 0.15 m below the bone's origin.
    capsule->SetHeight(std::fabs(segment.y) + 2 * spec.Size.x);
    shape = capsule;
  }
  auto* body = bone.AddComponent<RigidBody>();
  body->SetMass(Mass * spec.MassShare);
  body->SetDrag(kPartDrag);
  body->SetAngularDrag(kPartAngularDrag);
  // The index is taken before the push, so it is the place the new part is about to fill.
  m_PartOfSpec[static_cast<std::size_t>(index)] = static_cast<int>(m_Parts.size());
  m_Parts.push_back({bone.Id(), body, shape, nullptr});
}

// Runs after all parts exist, so a parent's body can be looked up whatever the row order. Nothing
// is added to m_Parts in the loop, which keeps the Part references valid.
void RiderRagdoll::JoinParts() {
  PhysicsWorld& physics = *PhysicsWorld::Of(GetWorld());
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    const int self = m_PartOfSpec[i];
    const int parentSpec = kParts[i].Parent;
    // A joint needs both ends: the root has no parent row, and a part whose own bone or parent
    // bone was not found is skipped.
    if (self < 0 || parentSpec < 0 || m_PartOfSpec[static_cast<std::size_t>(parentSpec)] < 0) continue;
    Part& child = m_Parts[static_cast<std::size_t>(self)];
    const Part& parent = m_Parts[static_cast<std::size_t>(m_PartOfSpec[static_cast<std::size_t>(parentSpec)])];
    SceneObject* bone = GetWorld().FindObject(child.Bone);
    const Node& node = bone->GetNode();
    const SceneObject* reach = kParts[i].Reach.empty() ? nullptr : bone->FindChild(kParts[i].Reach);
    // The joint's frame points its X axis down the limb in world space, or along the bone's up
    // axis for parts with no reach bone, such as the chest and head.
    const Vec3 along = reach ? node.TransformDirection(reach->GetNode().LocalPosition()) : node.Up();
    auto* joint = bone->AddComponent<RagdollJoint>();
    joint->Join(physics, *parent.Body, *child.Body, node.Position(), XTowards(along.Normalized()), kParts[i]);
    child.Joint = joint;
  }
}

void RiderRagdoll::Firm() {
  // OnDisable calls this whether or not the rider is limp, so without the check a rider that never
  // went limp would have its Animator switched on.
  if (!m_Limp) return;
  m_Limp = false;
  World& world = GetWorld();
  // Joints first, so no joint is left holding a body that has gone.
  for (const Part& part : m_Parts)
    if (world.FindObject(part.Bone) && part.Joint) {
      part.Joint->SetEnabled(false);
      world.Destroy(*part.Joint);
    }
  for (const Part& part : m_Parts) {
    // A bone may have been destroyed while limp, and its component pointers with it, so a part
    // whose id no longer resolves is skipped.
    if (!world.FindObject(part.Bone)) continue;
    part.Shape->SetEnabled(false);
    part.Body->SetEnabled(false);
    world.Destroy(*part.Shape);
    world.Destroy(*part.Body);
  }
  m_Parts.clear();
  // Written back only after the bodies are disabled, and before the Animator starts again.
  for (const BonePose& pose : m_Poses)
    if (SceneObject* bone = world.FindObject(pose.Bone)) {
      bone->GetNode().SetLocalPosition(pose.Position);
      bone->GetNode().SetLocalRotation(pose.Rotation);
    }
  SetOwnCollidersEnabled(true);
  if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(true);
}

void RiderRagdoll::SetOwnCollidersEnabled(bool enabled) {
  // Serves both directions from the list made in Limp; a collider whose object has gone is passed
  // over without touching its pointer.
  for (auto [object, collider] : m_OwnColliders)
    if (GetWorld().FindObject(object)) collider->SetEnabled(enabled);
}

}  // namespace crash
