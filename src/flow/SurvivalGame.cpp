/*
 * Spawns the vehicle named in the data node tree and puts it at the level's start or at a stored
 * checkpoint. Initialize asks for the entity; OnShowEntitySuccess later recognises it by its logic
 * class, records its id for the accessors and places it. The bike differs: its position goes into
 * its data before it is shown. ReLife carries a revive request from OnReLifeGame to SpawnPoint,
 * which opens the level and clears the flag, so SpawnPoint must run just once for a spawn.
 */
#include "flow/SurvivalGame.h"

#include <memory>
#include <optional>
#include <string>

#include "data/Constant.h"
#include "data/Entity.h"
#include "data/EntityExtension.h"
#include "data/MyPlayerData.h"
#include "data/PlayerData.h"
#include "data/SoundExtension.h"
#include "data/VehicleTable.h"
#include "flow/GameEntry.h"
#include "flow/GameSceneAccess.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/framework/EntityService.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"

namespace crash {
namespace {

// Added to a checkpoint's position so that the vehicle starts one unit above it: a checkpoint at
// (3, 0, 5) gives (3, 1, 5).
constexpr Vec3 kAboveCheckPoint{0.0f, 1.0f, 0.0f};
constexpr float kSpawnHeading = 180.0f;

/// The shown logic is of the vehicle class registered under `name`.
bool IsLogicClass(const ShowEntitySuccessEventArgs& shown, std::string_view name) {
  const EntityLogicType* type = EntityLogicRegistry::Instance().Find(name);
  // Compares the types themselves, not the pointers to them. An unregistered name or an event
  // without a logic type counts as no match.
  return type && shown.LogicType && *type->Type == *shown.LogicType;
}

std::unique_ptr<MyPlayerData> NewVehicleData(int typeId) {
  return std::make_unique<MyPlayerData>(EntityExtension::GenerateSerialId(GameEntry::Entity()), typeId);
}

void FollowWithCamera(SceneObject* target) {
  GameSceneAccess* scene = GameSceneAccess::Current();
  // With no scene or no target the camera keeps what it was following.
  if (scene && target) scene->SetCameraTarget(*target);
}

/// Why `index` cannot be revived at on the current level of `count` points, or "". Only a
/// checkpoint between the start and the end point qualifies (reviving at the end point would
/// leave nothing to reach), and only the one the level's record names as passed last: any other
/// index was stored by a ride of another level.
std::string RefusedRevivePoint(int index, int count) {
  // Points are numbered from 0, so with a count of 5 the start is 0, the end is 4 and indices 1 to
  // 3 pass. With a count of 2 no index passes.
  if (index < 1 || index >= count - 1) {
    return "the current level's " + std::to_string(count) + " points hold checkpoints 1 to " +
           std::to_string(count - 2) + " between the start and the end point";
  }
  const PlayerData& player = PlayerData::Instance();
  const std::optional<int> passed = player.GetLevelPointIndex(player.CurrentLevel);
  // An empty optional is unequal to any index, so a level without a recorded checkpoint refuses
  // every revive point.
  if (passed != index) {
    return "level " + std::to_string(player.CurrentLevel) + " last passed checkpoint " +
           (passed ? std::to_string(*passed) : std::string("none"));
  }
  return "";
}

}  // namespace

void SurvivalGame::Initialize() {
  GameBase::Initialize();
  // Makes car() return null until this ride's car has been shown.
  s_CarId = 0;
  const std::string vehicle = GameEntry::DataNode().Get<std::string>(Constant::DataNode::CurrentVehicle, "");
  EntityService& entities = GameEntry::Entity();
  // A name that matches none of the four vehicles spawns nothing. Only the bike is positioned
  // here; the others are placed once their entity exists.
  if (vehicle == Vehicles::Bike.Name) {
    Log::Info("SurvivalGame:生成自行车成功");
    SpawnBike();
  } else if (vehicle == Vehicles::Car.Name) {
    Log::Info("SurvivalGame:生成汽车成功");
    EntityExtension::ShowMyCar(entities, NewVehicleData(CarTypeId));
  } else if (vehicle == Vehicles::FlyChair.Name) {
    Log::Info("SurvivalGame:生成飞行座椅成功");
    EntityExtension::ShowFlyChair(entities, NewVehicleData(FlyChairTypeId));
  } else if (vehicle == Vehicles::MotorBike.Name) {
    Log::Info("SurvivalGame:生成摩托车成功");
    EntityExtension::ShowMyMotorBike(entities, NewVehicleData(MotorBikeTypeId));
  }
  Log::Info("当前的关卡为：" + std::to_string(PlayerData::Instance().CurrentLevel));
}

void SurvivalGame::SpawnBike() {
  std::unique_ptr<MyPlayerData> data = NewVehicleData(BikeTypeId);
  // SpawnPoint also opens the level and uses up ReLife, so for the bike both happen before the
  // entity is requested.
  data->SetPosition(SpawnPoint(GameSceneAccess::Current()));
  data->SetRotation(Quat::Euler(0.0f, kSpawnHeading, 0.0f));
  EntityExtension::ShowMyBike(GameEntry::Entity(), std::move(data));
}

Vec3 SurvivalGame::SpawnPoint(GameSceneAccess* scene) {
  if (!scene) return NoLevelPosition;
  int index = 0;
  if (ReLife) {
    // The index is settled while ReLife is still set and before the level is opened;
    // SetLevelRevive likewise comes ahead of OpenCurrentLevel.
    index = ReviveIndex(*scene);
    scene->SetLevelRevive();
  } else {
    // A ride from the start forgets the revive point of any earlier ride, which may belong to
    // another level or lie past this level's points.
    GameEntry::DataNode().Set(Constant::DataNode::ReLifePointIndex, 0);
  }
  scene->OpenCurrentLevel();
  // Cleared here so that one revive request serves one spawn and the next ride begins at the
  // start.
  ReLife = false;
  const std::optional<Vec3> point = scene->CheckPointPosition(index);
  if (!point) {
    Log::Warning("SurvivalGame: the current level has no checkpoint " + std::to_string(index) +
                 "; the vehicle goes to the default position");
    return NoLevelPosition;
  }
  return *point + kAboveCheckPoint;
}

int SurvivalGame::ReviveIndex(const GameSceneAccess& scene) const {
  DataNodeTree& nodes = GameEntry::DataNode();
  const int stored = nodes.Get<int>(Constant::DataNode::ReLifePointIndex, 0);
  // Zero stands for no stored revive point, which means the level's start.
  if (stored == 0) {
    nodes.Set(Constant::DataNode::ReLifePointIndex, 0);
    Log::Info("使用默认复活点" + std::to_string(nodes.Get<int>(Constant::DataNode::ReLifePointIndex, 0)));
    return 0;
  }
  Log::Info("获取到复活点" + std::to_string(stored));
  if (const std::string problem = RefusedRevivePoint(stored, scene.CheckPointCount()); !problem.empty()) {
    Log::Warning("SurvivalGame: revive point " + std::to_string(stored) + " refused (" + problem +
                 "); reviving at checkpoint 0");
    // The refused index is wiped as well, so that a later revive does not meet it again.
    nodes.Set(Constant::DataNode::ReLifePointIndex, 0);
    return 0;
  }
  return stored;
}

// Just marks the request; the next SpawnPoint call carries it out.
void SurvivalGame::OnReLifeGame(EventSender, const GameEventArgs&) { ReLife = true; }

void SurvivalGame::OnShowEntitySuccess(EventSender, const GameEventArgs& e) {
  const auto& shown = static_cast<const ShowEntitySuccessEventArgs&>(e);
  Log::Info(std::string("显示实体成功复活：") + (ReLife ? "True" : "False"));
  if (!shown.Logic) return;
  EntityLogic& vehicle = *shown.Logic;
  // Entities that are not vehicles raise this event too and match none of the branches.
  if (IsLogicClass(shown, Vehicles::Car.Entity)) {
    s_CarId = s_LastVehicleId = shown.EntityId;
    SoundExtension::PlaySound(GameEntry::Sound(), CarShownSoundId, nullptr, nullptr);
    // The car's ride is quieter; the player's own volume comes back when the car is hidden.
    SoundExtension::SetRideVolume(GameEntry::Sound(), "Sound", 0.5f);
    FollowWithCamera(vehicle.Object().FindChild("Back"));
    PlaceVehicle(vehicle);
  } else if (IsLogicClass(shown, Vehicles::Bike.Entity)) {
    s_BikeId = s_LastVehicleId = shown.EntityId;
    // The bike is not passed to PlaceVehicle: SpawnBike has already called SpawnPoint, and a
    // second call would find ReLife false, reset the revive point and open the level again.
    FollowWithCamera(vehicle.GetWorld().Find("Back"));
  } else if (IsLogicClass(shown, Vehicles::FlyChair.Entity)) {
    s_ChairId = s_LastVehicleId = shown.EntityId;
    PlaceVehicle(vehicle);
  } else if (IsLogicClass(shown, Vehicles::MotorBike.Entity)) {
    s_MotorBikeId = s_LastVehicleId = shown.EntityId;
    PlaceVehicle(vehicle);
  }
}

void SurvivalGame::PlaceVehicle(EntityLogic& vehicle) {
  Node& node = vehicle.GetNode();
  GameSceneAccess* scene = GameSceneAccess::Current();
  if (!scene) {
    node.SetPosition(NoLevelPosition);
    return;
  }
  // Logged before SpawnPoint, which clears ReLife.
  Log::Info(ReLife ? "复活游戏" : "重新开始游戏");
  const Vec3 point = SpawnPoint(scene);
  node.SetEulerAngles({0.0f, kSpawnHeading, 0.0f});
  node.SetPosition(point);
}

Entity* SurvivalGame::Shown(int entityId) {
  // Id 0 means that no such vehicle has been shown, so the service is not asked.
  return entityId == 0 ? nullptr : GameEntry::Entity().GetEntityLogic<Entity>(entityId);
}

Entity* SurvivalGame::car() { return Shown(s_CarId); }
Entity* SurvivalGame::Bike() { return Shown(s_BikeId); }
Entity* SurvivalGame::Chair() { return Shown(s_ChairId); }
Entity* SurvivalGame::MotorBike() { return Shown(s_MotorBikeId); }

Node* SurvivalGame::VehicleTrans() {
  // Follows the vehicle shown last, whatever its kind. The id can outlast the entity, so a failed
  // lookup is passed on as null and callers must check for it.
  EntityInfo* vehicle = s_LastVehicleId == 0 ? nullptr : GameEntry::Entity().GetEntity(s_LastVehicleId);
  return vehicle ? &vehicle->Object().GetNode() : nullptr;
}

}  // namespace crash
