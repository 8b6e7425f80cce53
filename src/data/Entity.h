#pragma once
// The base of every vehicle's entity logic: applies the spawn record (EntityData) it is shown
// with, naming the entity's object "[Entity <id>]" and placing it at the record's local pose.

#include <memory>

#include "data/EntityData.h"
#include "platform/framework/EntityLogic.h"

namespace crash {

class Entity : public EntityLogic {
 public:
  /// The record of the last show, or null when that show had none. Owned by this entity.
  const EntityData* GetEntityData() const { return m_EntityData.get(); }

 protected:
  /// Takes the record handed to EntityExtension::ShowEntity with this user data, when it is one;
  /// otherwise keeps none and leaves the object where it is.
  void OnShow(const void* userData) override;

 private:
  std::unique_ptr<EntityData> m_EntityData;
};

}  // namespace crash
