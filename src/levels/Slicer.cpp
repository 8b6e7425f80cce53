#include "levels/Slicer.h"

#include <string>
#include <utility>

#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "levels/GenerateSaticMesh.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleEmitter.h"

namespace crash {

void Slicer::OnEnable() {
  if (GameEntry::IsReady())
    m_Subscriptions.Add(GameEntry::Event(), EventBulletAttack::EventId(), EventHandler(this, &Slicer::OnAttack));
}

void Slicer::OnDisable() {
  m_Subscriptions.Clear();
}

void Slicer::OnAttack(EventSender /*sender*/, const GameEventArgs& /*e*/) {
  const int angle = Random::Range(-180, 180);
  GetNode().SetRotation(Quat::AngleAxis(static_cast<float>(angle), Vec3::Forward()));

  source = GetWorld().FindWithTag("Person");
  if (!source) return;
  const std::string riderName = source->Name();
  source->SendMessage(GenerateSaticMesh::kMessage);
  CutGO = GetWorld().FindWithTag("Target");
  if (!CutGO) return;
  const auto* filter = CutGO->GetComponent<MeshFilter>();
  if (!filter || !filter->SharedMesh) return;

  // The hit can come anywhere on a course that lies kilometres from the scene's origin, so the
  // blade comes to the rider: it cuts through the middle of the baked pose, where a plane at any
  // angle about Z crosses the body.
  GetNode().SetPosition(MiddleOf(*CutGO, *filter->SharedMesh));
  const auto hull = SlicedHull::Slice(*CutGO, GetNode().Position(), GetNode().Up());
  if (!hull) {
    // An uncut copy would float where the rider was; let it fall instead.
    if (auto* body = CutGO->GetComponent<RigidBody>()) body->SetUseGravity(true);
    return;
  }
  SceneObject& upper = hull->CreateUpperHull(*CutGO, matCross, HullPhysics::None);
  ThrowHull(upper, {-1, 0, 0});
  upper.SetTag("Upper");
  if (Blood) ParticleEmitter::PlayEffect(*Blood);
  SceneObject& lower = hull->CreateLowerHull(*CutGO, matCross, HullPhysics::None);
  ThrowHull(lower, {1, 0, 0});
  GetWorld().Destroy(*CutGO);
  Log::Info("Slicer: cut " + riderName + " into " + upper.Name() + " and " + lower.Name());
}

Vec3 Slicer::MiddleOf(const SceneObject& copy, const Mesh& mesh) {
  Vec3 sum;
  for (const Vec3& p : mesh.Positions) sum = sum + p;
  const Vec3 local = mesh.Positions.empty() ? Vec3{} : sum / static_cast<float>(mesh.Positions.size());
  return copy.GetNode().TransformPoint(local);
}

void Slicer::ThrowHull(SceneObject& hull, Vec3 pushFrom) {
  auto* body = hull.AddComponent<RigidBody>();
  body->AddExplosionForce(kHullPush, hull.GetNode().Position() + pushFrom, kHullPushRadius);
  hull.AddComponent<MeshCollider>()->SetConvex(true);
  // A light half thrown hard would otherwise drop through the road between two steps.
  body->SetContinuousCollision(true);
}

}  // namespace crash
