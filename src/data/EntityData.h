#pragma once
// The spawn record of an entity: its serial id, its row in the entity data table and its initial
// local pose. Made by the spawning code, handed to EntityExtension::ShowEntity, and owned by the
// entity from its OnShow on (Entity keeps it until it is shown again with a new record).

#include "platform/engine/Math.h"

namespace crash {

class EntityData {
 public:
  EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}
  virtual ~EntityData() = default;

  /// The entity's serial id (negative for the game's spawns, see EntityExtension).
  int Id() const { return m_Id; }
  /// A row id of the "Entity" table.
  int TypeId() const { return m_TypeId; }
  /// Initial local position, metres.
  Vec3 Position() const { return m_Position; }
  void SetPosition(Vec3 position) { m_Position = position; }
  Quat Rotation() const { return m_Rotation; }
  void SetRotation(const Quat& rotation) { m_Rotation = rotation; }

 private:
  int m_Id;
  int m_TypeId;
  Vec3 m_Position;
  Quat m_Rotation;
};

}  // namespace crash
