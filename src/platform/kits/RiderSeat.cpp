/*
 * Snapshots a rider's local pose and collider count and later puts the rider back into that state.
 * Awake() takes the snapshot and Restore() replays it on each enable and disable. The rider is
 * held by id and looked up again on each use, so one that can't be found makes these methods do
 * nothing.
 */
#include "platform/kits/RiderSeat.h"

#include "platform/engine/World.h"
#include "platform/kits/RiderRagdoll.h"
#include "platform/physics/Collider.h"

namespace crash {

SceneObject* RiderSeat::Rider() const { return m_Rider ? GetWorld().FindObject(m_Rider) : nullptr; }

void RiderSeat::SetRider(SceneObject* rider) {
  m_Rider = rider ? rider->Id() : 0;
  // Once awake, a new rider needs a snapshot of its own; before that, Awake() takes it when the
  // seat wakes.
  if (m_Awake) Awake();
}

void RiderSeat::Awake() {
  m_Awake = true;
  SceneObject* rider = Rider();
  if (!rider) return;
  m_LocalPosition = rider->GetNode().LocalPosition();
  m_LocalRotation = rider->GetNode().LocalRotation();
  m_Colliders = rider->GetComponents<Collider>().size();
}

bool RiderSeat::IsSeated() const {
  SceneObject* rider = Rider();
  if (!rider || rider->Parent() != &Object() || rider->IsDestroyRequested()) return false;
  const RiderRagdoll* ragdoll = rider->GetComponent<RiderRagdoll>();
  return !ragdoll || !ragdoll->IsLimp();
}

void RiderSeat::Restore() {
  SceneObject* rider = Rider();
  if (!rider || rider->IsDestroyRequested()) return;
  if (auto* ragdoll = rider->GetComponent<RiderRagdoll>()) ragdoll->Firm();
  const std::vector<Collider*> colliders = rider->GetComponents<Collider>();
  // With 1 collider at waking and 3 now, indices 1 and 2 go; this counts on GetComponents listing
  // later colliders last.
  for (std::size_t i = m_Colliders; i < colliders.size(); ++i) {
    colliders[i]->SetEnabled(false);
    GetWorld().Destroy(*colliders[i]);
  }
  if (rider->Parent() != &Object()) rider->SetParent(&Object(), false);
  rider->GetNode().SetLocalPosition(m_LocalPosition);
  rider->GetNode().SetLocalRotation(m_LocalRotation);
  rider->SetActive(true);
}

}  // namespace crash
