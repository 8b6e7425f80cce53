/*
 * Caches the clip player at initialisation and, on each show, claims the pending spawn record from
 * EntityExtension to name and place the object. A show without a record drops the previous one and
 * leaves name and pose untouched.
 */
#include "data/Entity.h"

#include "data/EntityExtension.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneObject.h"

namespace crash {

void Entity::OnInit(const void* userData) {
  EntityLogic::OnInit(userData);
  m_CachedAnimation = GetComponent<LegacyAnimation>();
}

void Entity::OnShow(const void* userData) {
  EntityLogic::OnShow(userData);
  m_EntityData = EntityExtension::TakeEntityData(userData);
  if (!m_EntityData) return;
  Object().SetName("[Entity " + std::to_string(Id()) + "]");
  Node& node = GetNode();
  node.SetLocalPosition(m_EntityData->Position());
  node.SetLocalRotation(m_EntityData->Rotation());
  node.SetLocalScale(Vec3::One());
}

}  // namespace crash
