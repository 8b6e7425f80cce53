#include "levels/Slicer.h"

#include <utility>

#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "levels/GenerateSaticMesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"

namespace crash {

void Slicer::OnEnable() {
  if (GameEntry::IsReady())
    GameEntry::Event().Subscribe(EventBulletAttack::EventId(), EventHandler(this, &Slicer::OnAttack));
}

void Slicer::OnDisable() {
  if (GameEntry::IsReady())
    GameEntry::Event().Unsubscribe(EventBulletAttack::EventId(), EventHandler(this, &Slicer::OnAttack));
}

void Slicer::OnAttack(EventSender /*sender*/, const GameEventArgs& /*e*/) {
  const int angle = Random::Range(-180, 180);
  GetNode().SetRotation(Quat::AngleAxis(static_cast<float>(angle), Vec3::Forward()));

  source = GetWorld().FindWithTag("Person");
  if (!source) return;
  source->SendMessage(GenerateSaticMesh::kMessage);
  CutGO = GetWorld().FindWithTag("Target");
  if (!CutGO) return;
  const auto* filter = CutGO->GetComponent<MeshFilter>();
  if (!filter || !filter->SharedMesh) return;

  const auto hull = SlicedHull::Slice(*CutGO, GetNode().Position(), GetNode().Up());
  if (!hull) return;
  SceneObject& upper = hull->CreateUpperHull(*CutGO, matCross, HullPhysics::None);
  ThrowHull(upper, {-1, 0, 0});
  upper.SetTag("Upper");
  if (Blood) Blood->SetActive(true);
  ThrowHull(hull->CreateLowerHull(*CutGO, matCross, HullPhysics::None), {1, 0, 0});
  GetWorld().Destroy(*CutGO);
}

void Slicer::ThrowHull(SceneObject& hull, Vec3 pushFrom) {
  auto* body = hull.AddComponent<RigidBody>();
  body->AddExplosionForce(kHullPush, hull.GetNode().Position() + pushFrom, kHullPushRadius);
  hull.AddComponent<MeshCollider>()->SetConvex(true);
}

}  // namespace crash
