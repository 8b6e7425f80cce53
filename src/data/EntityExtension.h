#pragma once
// Spawning the game's entities through the EntityService: serial ids, the show helpers of the
// four vehicles with their entity groups, and hiding.
//
// The logic classes are named as the vehicle code registers them with the EntityLogicRegistry
// ("MyBike"); a show of a class not registered is refused by the service with an error.
// A record handed to ShowEntity travels to the entity as its user data and is taken over by
// Entity::OnShow; a record whose show never completes stays with this helper.

#include <map>
#include <memory>
#include <string_view>

#include "data/EntityData.h"
#include "data/MyPlayerData.h"

namespace crash {

class Entity;
class EntityService;

class EntityExtension {
 public:
  /// The next serial id: -1, -2, -3, ... for the life of the application, never reused.
  static int GenerateSerialId(EntityService& entityService);

  /// Shows the entity `data.Id` with the logic class `logicTypeName` in the group `entityGroup`,
  /// from the template of row `data.TypeId` of the "Entity" table, at the service's default
  /// priority, with the record as user data. Nothing happens (false) for no record, a type id
  /// without a row, or a show the service refuses.
  static bool ShowEntity(EntityService& entityService, std::string_view logicTypeName, std::string_view entityGroup,
                         std::unique_ptr<EntityData> data);

  static bool ShowMyBike(EntityService& entityService, std::unique_ptr<MyPlayerData> data);
  static bool ShowMyCar(EntityService& entityService, std::unique_ptr<MyPlayerData> data);
  static bool ShowMyMotorBike(EntityService& entityService, std::unique_ptr<MyPlayerData> data);
  static bool ShowFlyChair(EntityService& entityService, std::unique_ptr<MyPlayerData> data);

  /// Hides the framework entity that carries `entity`.
  static void HideEntity(EntityService& entityService, const Entity& entity);

  /// The record handed to ShowEntity with this user data, now owned by the caller; null for
  /// user data that is no such record (or was taken already).
  static std::unique_ptr<EntityData> TakeEntityData(const void* userData);

 private:
  static inline int s_SerialId = 0;
  /// Records on their way to their entities, by address.
  static std::map<const void*, std::unique_ptr<EntityData>>& PendingData();
};

}  // namespace crash
