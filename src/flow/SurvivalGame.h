#pragma once
// The survival game mode: spawns the vehicle named by "DataNode.CurrentVehicle" at the start of
// the current level, or at the stored revive point after a revive, and keeps class-wide
// lookups of the current vehicles for the in-game form and the controls.
//
// The vehicles are found by entity id, so a lookup of a vehicle that has been hidden (and may
// have gone back to its pool) gives null instead of a stale object.

#include "flow/GameBase.h"
#include "platform/engine/Math.h"

namespace crash {

class Entity;
class EntityLogic;
class GameSceneAccess;
class Node;

class SurvivalGame final : public GameBase {
 public:
  /// Where a vehicle goes in a scene without a level controller.
  static constexpr Vec3 NoLevelPosition{-54.0f, 0.0f, 0.0f};
  /// Entity type ids of the "Entity" table.
  static constexpr int BikeTypeId = 10000;
  static constexpr int CarTypeId = 10001;
  static constexpr int FlyChairTypeId = 10002;
  static constexpr int MotorBikeTypeId = 10003;
  /// The sound played when the car appears.
  static constexpr int CarShownSoundId = 6;

  /// The next vehicle spawn is placed at the stored revive point; cleared once it is.
  bool ReLife = false;

  crash::GameMode GameMode() const override { return crash::GameMode::Survival; }
  void Initialize() override;

  /// The car shown since the last Initialize, while it is shown; else null.
  static Entity* car();
  /// The last bicycle, flying chair and motorbike shown, while shown; else null.
  static Entity* Bike();
  static Entity* Chair();
  static Entity* MotorBike();
  /// The node of the vehicle shown last, while it is shown; else null.
  static Node* VehicleTrans();

 protected:
  void OnReLifeGame(EventSender sender, const GameEventArgs& e) override;
  void OnShowEntitySuccess(EventSender sender, const GameEventArgs& e) override;

 private:
  void SpawnBike();
  /// Places a car, chair or motorbike once it has been shown.
  void PlaceVehicle(EntityLogic& vehicle);
  /// The start point, or the revive point when ReLife is set (clearing it), of the current
  /// level, opening the level on the way; NoLevelPosition without a level controller. A start
  /// without a revive clears the stored revive point.
  Vec3 SpawnPoint(GameSceneAccess* scene);
  /// The stored revive index, or 0 when none is stored or it is no checkpoint this level's
  /// ride passed last (see RefusedRevivePoint).
  int ReviveIndex(const GameSceneAccess& scene) const;

  static Entity* Shown(int entityId);

  static inline int s_CarId = 0;
  static inline int s_BikeId = 0;
  static inline int s_ChairId = 0;
  static inline int s_MotorBikeId = 0;
  static inline int s_LastVehicleId = 0;
};

}  // namespace crash
