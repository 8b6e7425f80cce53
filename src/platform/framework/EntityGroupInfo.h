#pragma once
// An entity group: where the EntityService puts the entities of one kind ("MyBike"), with the
// pool that keeps its hidden instances for reuse. Each group has a scene object named
// "Entity Group - <name>" below the service's root object; the entities' objects live below it.

#include <string>

namespace crash {

class SceneObject;

/// How a group pools its hidden instances (a definition, read at AddEntityGroup).
struct EntityGroupSettings {
  /// Seconds of real time between two checks for expired instances.
  float AutoReleaseIntervalSeconds = 60.0f;
  /// Hidden instances kept at most; hiding one more destroys the longest hidden.
  int InstanceCapacity = 16;
  /// Seconds of real time a hidden instance is kept unused before it is destroyed.
  float InstanceExpireSeconds = 60.0f;
};

class EntityGroupInfo {
 public:
  const std::string& Name() const { return m_Name; }
  const EntityGroupSettings& Settings() const { return m_Settings; }
  /// "Entity Group - <name>": the parent of the group's entity objects. Owned by the world.
  SceneObject& Object() const { return *m_Object; }
  int ShownCount() const { return m_ShownCount; }
  int PooledCount() const { return m_PooledCount; }

 private:
  friend class EntityService;

  std::string m_Name;
  EntityGroupSettings m_Settings;
  SceneObject* m_Object = nullptr;
  int m_ShownCount = 0;
  int m_PooledCount = 0;
  /// The service's clock at the last expiry check.
  double m_LastReleaseCheck = 0;
};

}  // namespace crash
