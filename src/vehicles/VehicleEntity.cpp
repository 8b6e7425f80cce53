/*
 * Ties a vehicle's stay in the world to one ride and carries its last pose over to the next show.
 * OnHide stores the pose that a later OnShow may start from, and OnShow takes the subscriptions
 * that OnHide drops. The three event handlers all end in HideEntitySafe, which goes through the
 * EntityService.
 */
#include "vehicles/VehicleEntity.h"

#include "data/EntityExtension.h"
#include "flow/EventOpenResult.h"
#include "flow/EventReLife.h"
#include "flow/EventReStart.h"
#include "flow/GameEntry.h"
#include "platform/framework/EntityService.h"
#include "platform/framework/EventBus.h"
#include "platform/physics/RigidBody.h"

namespace crash {

void VehicleEntity::OnInit(const void* userData) { Entity::OnInit(userData); }

void VehicleEntity::OnShow(const void* userData) {
  Entity::OnShow(userData);
  if (m_WasHidden) {
    const EntityData* data = GetEntityData();
    // A position of exactly zero counts as no place given. A vehicle hidden at (5, 2, 40) then
    // waits at (5, 22, 40); with any other position, or without data, the pose is left alone.
    if (data && data->Position() == Vec3{}) {
      // Above the spot, not on it: a vehicle hidden inside a gear or a blade would touch it
      // again in the physics step before it is placed, and the new ride would be lost at once.
      GetNode().SetLocalPosition(m_HiddenPosition + Vec3{0, kWaitAboveHidden, 0});
      GetNode().SetLocalRotation(m_HiddenRotation);
    }
    for (RigidBody* body : Object().GetComponentsInChildren<RigidBody>()) {
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
  }
  EventBus& bus = GameEntry::Event();
  m_Subscriptions.Add(bus, EventReStart::EventId(), EventHandler(this, &VehicleEntity::OnRestartGame));
  m_Subscriptions.Add(bus, EventOpenResult::EventId(), EventHandler(this, &VehicleEntity::OnGameSuccess));
  m_Subscriptions.Add(bus, EventReLife::EventId(), EventHandler(this, &VehicleEntity::OnReLifeGame));
}

void VehicleEntity::OnHide(bool isShutdown, const void* userData) {
  m_WasHidden = true;
  // The pose is read before the base class hides the entity, so nothing done there can alter it.
  m_HiddenPosition = GetNode().LocalPosition();
  m_HiddenRotation = GetNode().LocalRotation();
  Entity::OnHide(isShutdown, userData);
  m_Subscriptions.Clear();
}

void VehicleEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  Entity::OnUpdate(elapseSeconds, realElapseSeconds);
}

void VehicleEntity::OnRestartGame(EventSender, const GameEventArgs&) { HideEntitySafe(); }
void VehicleEntity::OnGameSuccess(EventSender, const GameEventArgs&) { HideEntitySafe(); }
void VehicleEntity::OnReLifeGame(EventSender, const GameEventArgs&) { HideEntitySafe(); }

void VehicleEntity::HideEntitySafe() {
  EntityService& entities = GameEntry::Entity();
  // An id the service no longer holds is ignored.
  if (entities.HasEntity(Id())) EntityExtension::HideEntity(entities, *this);
}

}  // namespace crash
