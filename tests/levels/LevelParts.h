#pragma once
// Builds levels in code for the level tests: a level object (inactive, as the game scene keeps
// its levels) with its points, each point a CheckPoint with a trigger box across the course,
// and a level controller over a list of such levels.

#include <string>
#include <vector>

#include "levels/CheckPoint.h"
#include "levels/Level.h"
#include "levels/LevelController.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"

namespace crash::test {

using PointType = CheckPoint::PointType;

/// A level `id` at `origin` whose points stand 10 m apart along -Z, in the order given.
inline Level& MakeLevel(World& world, int id, const std::vector<PointType>& types, Vec3 origin = {},
                        SceneObject* parent = nullptr) {
  SceneObject& object = world.CreateObject("Level" + std::to_string(id), parent);
  object.SetActive(false);
  object.GetNode().SetPosition(origin);
  auto* level = object.AddComponent<Level>();
  level->levelID = id;
  for (std::size_t i = 0; i < types.size(); ++i) {
    SceneObject& point = world.CreateObject("Point " + std::to_string(i), &object);
    point.GetNode().SetLocalPosition({0, 0, -10.0f * static_cast<float>(i)});
    auto* checkPoint = point.AddComponent<CheckPoint>();
    checkPoint->pointType = types[i];
    auto* trigger = point.AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter({0, 2, 0});
    trigger->SetSize({8, 4, 1.5f});
    level->points.push_back(checkPoint);
  }
  return *level;
}

inline LevelController& MakeController(World& world, const std::vector<Level*>& levels) {
  auto* controller = world.CreateObject("LevelController").AddComponent<LevelController>();
  controller->levels = levels;
  return *controller;
}

inline std::vector<bool> PointsActive(const Level& level) {
  std::vector<bool> active;
  for (const CheckPoint* point : level.points) active.push_back(point->Object().ActiveSelf());
  return active;
}

}  // namespace crash::test
