#pragma once
// The framework's entity: one pooled instance of an entity asset with its logic, owned by the
// EntityService. While shown it has an id, unique among the shown and loading entities; once
// hidden it waits in its group's pool, and the next show of the same asset and logic type reuses
// it under the new id. Keep ids, not pointers: an instance left in the pool past its group's
// expiry is destroyed.

#include <string>
#include <typeinfo>
#include <vector>

namespace crash {

class EntityGroupInfo;
class EntityLogic;
class SceneObject;

enum class EntityStatus {
  Shown,   // in play: updated every frame, found by its id
  Hidden,  // in its group's pool, waiting for reuse
};

class EntityInfo {
 public:
  int Id() const { return m_Id; }
  const std::string& AssetName() const { return m_AssetName; }
  EntityGroupInfo& Group() const { return *m_Group; }
  /// The class of the logic, as given to ShowEntity.
  const std::type_info& LogicType() const { return *m_LogicType; }
  EntityLogic& Logic() const { return *m_Logic; }
  /// The root object of the instance (the logic's object).
  SceneObject& Object() const;
  EntityStatus Status() const { return m_Status; }
  bool IsShown() const { return m_Status == EntityStatus::Shown; }

  /// The entity this one is attached to, or null. Relations hold between shown entities only.
  EntityInfo* Parent() const { return m_Parent; }
  /// The entities attached to this one, in the order attached.
  const std::vector<EntityInfo*>& Children() const { return m_Children; }

 private:
  friend class EntityService;

  int m_Id = 0;
  std::string m_AssetName;
  EntityGroupInfo* m_Group = nullptr;
  const std::type_info* m_LogicType = nullptr;
  EntityLogic* m_Logic = nullptr;
  EntityStatus m_Status = EntityStatus::Hidden;
  EntityInfo* m_Parent = nullptr;
  std::vector<EntityInfo*> m_Children;
  /// Seconds of real time (the service's clock) when it went back to the pool.
  double m_HiddenAt = 0;
};

}  // namespace crash
