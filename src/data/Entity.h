#pragma once
// The base of every vehicle's entity logic: applies the spawn record (EntityData) it is shown
// with, naming the entity's object "[Entity <id>]" and placing it at the record's local pose.
// It finds the object's clip player once, when the instance is first initialised.

#include <memory>

#include "data/EntityData.h"
#include "platform/framework/EntityLogic.h"

namespace crash {

class LegacyAnimation;

class Entity : public EntityLogic {
 public:
  /// The record of the last show, or null when that show had none. Owned by this entity.
  const EntityData* GetEntityData() const { return m_EntityData.get(); }
  /// The clip player on the entity's object, or null when it has none. Lives with the object.
  LegacyAnimation* CachedAnimation() const { return m_CachedAnimation; }

 protected:
  void OnInit(const void* userData) override;
  /// Takes the record handed to EntityExtension::ShowEntity with this user data, when it is one;
  /// otherwise keeps none and leaves the object where it is.
  void OnShow(const void* userData) override;

 private:
  std::unique_ptr<EntityData> m_EntityData;
  LegacyAnimation* m_CachedAnimation = nullptr;
};

}  // namespace crash
