#include "levels/Slicer.h"

#include <utility>

#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "levels/GenerateSaticMesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"
#include "platform/kits/MeshSlicer.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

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

  // The blade's plane in the copy's own space: points map back through the node, normals through
  // the rotation and then the scale (the inverse transpose of the node's linear part).
  const Node& cut = CutGO->GetNode();
  const Vec3 planePoint = cut.InverseTransformPoint(GetNode().Position());
  const Vec3 planeNormal = Scale(cut.LossyScale(), cut.InverseTransformDirection(GetNode().Up()));
  const int capMaterial = static_cast<int>(filter->SharedMesh->Submeshes.size());
  SliceResult halves = SliceMesh(*filter->SharedMesh, planePoint, planeNormal, capMaterial);
  if (!halves.Cut) return;

  MakeHull(kUpperHullName, std::move(halves.Upper), {-1, 0, 0}).SetTag("Upper");
  if (Blood) Blood->SetActive(true);
  MakeHull(kLowerHullName, std::move(halves.Lower), {1, 0, 0});
  GetWorld().Destroy(*CutGO);
}

SceneObject& Slicer::MakeHull(const char* name, std::shared_ptr<Mesh> mesh, Vec3 pushFrom) {
  const Node& cut = CutGO->GetNode();
  SceneObject& hull = GetWorld().CreateObject(name);
  Node& node = hull.GetNode();
  node.SetLocalPosition(cut.LocalPosition());
  node.SetLocalRotation(cut.LocalRotation());
  node.SetLocalScale(cut.LocalScale());

  // The source's submeshes keep their materials; the cap submesh, after them, takes matCross.
  const std::size_t sourceSubmeshes = CutGO->GetComponent<MeshFilter>()->SharedMesh->Submeshes.size();
  const auto* sourceRenderer = CutGO->GetComponent<MeshRenderer>();
  auto* renderer = hull.AddComponent<MeshRenderer>();
  renderer->Materials.clear();
  for (std::size_t i = 0; i < mesh->Submeshes.size(); ++i) {
    const bool cap = i >= sourceSubmeshes;
    renderer->Materials.push_back(cap ? matCross : sourceRenderer ? sourceRenderer->MaterialFor(i) : Material{});
  }
  hull.AddComponent<MeshFilter>()->SharedMesh = std::move(mesh);

  auto* body = hull.AddComponent<RigidBody>();
  body->AddExplosionForce(kHullPush, node.Position() + pushFrom, kHullPushRadius);
  hull.AddComponent<MeshCollider>()->SetConvex(true);
  return hull;
}

}  // namespace crash
