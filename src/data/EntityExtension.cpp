/*
 * Spawns entities by looking up their asset in the entity table and asking the service to show
 * them. The record's address serves as user data and as the key of a shared map that owns the
 * record until Entity::OnShow claims it through TakeEntityData. The vehicle helpers use one name
 * for both logic class and group.
 */
#include "data/EntityExtension.h"

#include "data/DataServices.h"
#include "data/AssetUtility.h"
#include "data/DREntity.h"
#include "data/Entity.h"
#include "data/VehicleTable.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/EntityService.h"

namespace crash {

int EntityExtension::GenerateSerialId(EntityService& /*entityService*/) { return --s_SerialId; }

bool EntityExtension::ShowEntity(EntityService& entityService, std::string_view logicTypeName,
                                 std::string_view entityGroup, std::unique_ptr<EntityData> data) {
  if (!data) return false;
  const DataTable<DREntity>* table = DataServices::DataTable().GetDataTable<DREntity>();
  const DREntity* row = table ? table->GetDataRow(data->TypeId()) : nullptr;
  if (!row) return false;
  // Id and address are read before the move below, which leaves `data` null.
  const int entityId = data->Id();
  const void* userData = data.get();
  // Filed before the service is asked, so the record can be found even if the entity is shown
  // during that call.
  PendingData().emplace(userData, std::move(data));
  const bool asked = entityService.ShowEntity(entityId, logicTypeName, AssetUtility::GetEntityAsset(row->AssetName()),
                                              entityGroup, EntityService::DefaultPriority, userData);
  // A refused show will not claim its record, so it is destroyed here.
  if (!asked) PendingData().erase(userData);
  return asked;
}

bool EntityExtension::ShowMyBike(EntityService& entityService, std::unique_ptr<MyPlayerData> data) {
  return ShowEntity(entityService, Vehicles::Bike.Entity, Vehicles::Bike.Entity, std::move(data));
}

bool EntityExtension::ShowMyCar(EntityService& entityService, std::unique_ptr<MyPlayerData> data) {
  return ShowEntity(entityService, Vehicles::Car.Entity, Vehicles::Car.Entity, std::move(data));
}

bool EntityExtension::ShowMyMotorBike(EntityService& entityService, std::unique_ptr<MyPlayerData> data) {
  return ShowEntity(entityService, Vehicles::MotorBike.Entity, Vehicles::MotorBike.Entity, std::move(data));
}

bool EntityExtension::ShowFlyChair(EntityService& entityService, std::unique_ptr<MyPlayerData> data) {
  return ShowEntity(entityService, Vehicles::FlyChair.Entity, Vehicles::FlyChair.Entity, std::move(data));
}

void EntityExtension::HideEntity(EntityService& entityService, const Entity& entity) { entityService.HideEntity(entity); }

// Removing the map entry along with the record makes a second call with the same address return
// null.
std::unique_ptr<EntityData> EntityExtension::TakeEntityData(const void* userData) {
  auto found = PendingData().find(userData);
  if (found == PendingData().end()) return nullptr;
  std::unique_ptr<EntityData> data = std::move(found->second);
  PendingData().erase(found);
  return data;
}

std::map<const void*, std::unique_ptr<EntityData>>& EntityExtension::PendingData() {
  static std::map<const void*, std::unique_ptr<EntityData>> s_Pending;
  return s_Pending;
}

}  // namespace crash
