#include "levels/HideByBoundary.h"

#include "data/Entity.h"
#include "data/EntityExtension.h"
#include "flow/GameEntry.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace crash {

void HideByBoundary::OnTriggerExit(Collider& other) {
  SceneObject& leaving = other.Object();
  if (!other.Enabled() || !leaving.ActiveInHierarchy()) return;
  // A collider on a part of an entity (a vehicle's body below its root) hides the whole entity;
  // destroying the part would break the pooled instance.
  if (auto* entity = leaving.GetComponentInParent<Entity>()) {
    if (entity->Visible()) EntityExtension::HideEntity(GameEntry::Entity(), *entity);
    return;
  }
  GetWorld().Destroy(leaving);
}

}  // namespace crash
