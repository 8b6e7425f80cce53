#include "levels/Level.h"

#include <algorithm>
#include <string>

#include "data/Constant.h"
#include "data/Tool.h"
#include "flow/GameEntry.h"
#include "levels/CheckPoint.h"
#include "levels/Gear.h"
#include "levels/Mine.h"
#include "levels/SetPiece.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace crash {

CheckPoint* Level::GetPoint(int index) const {
  if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
  return points[static_cast<std::size_t>(index)];
}

int Level::GetPointIndex(const CheckPoint* point) const {
  const auto it = std::find(points.begin(), points.end(), point);
  return it == points.end() ? -1 : static_cast<int>(it - points.begin());
}

void Level::Init() {
  // The opened level is the current one even when it woke earlier in this scene (a challenge run
  // that comes back to a level), so spawns and revives use this level's points.
  s_Instance = this;
  if (IsReLife) {
    const int revivePoint = GameEntry::DataNode().Get<int>(Constant::DataNode::ReLifePointIndex, 0);
    targetPointIndex = revivePoint != 0 ? revivePoint + 1 : 1;
    Log::Info("复活后的下一个点为：" + std::to_string(targetPointIndex));
    IsReLife = false;
  } else {
    targetPointIndex = 1;
  }
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i]) points[i]->Object().SetActive(static_cast<int>(i) == targetPointIndex);
  // A restart or a revive keeps the scene: the props the last ride knocked about go back.
  for (SetPiece* piece : Object().GetComponentsInChildren<SetPiece>()) piece->Reset();
}

void Level::Awake() {
  s_Instance = this;
  ArmMines();
  ArmGears();
}

void Level::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}

void Level::ArmMines() {
  for (Node* node : Tool::FindAllChild(GetNode(), "dilei")) {
    SceneObject& object = node->Owner();
    if (auto* meshCollider = object.GetComponent<MeshCollider>()) GetWorld().Destroy(*meshCollider);
    object.AddComponent<Mine>();
    auto* trigger = object.AddComponent<CapsuleCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter(Vec3::Zero());
    trigger->SetRadius(kMineTriggerRadius);
    trigger->SetHeight(kMineTriggerHeight);
    trigger->SetDirection(CapsuleCollider::Z);
  }
}

void Level::ArmGears() {
  for (Node* node : Tool::FindAllChild(GetNode(), "chilun")) node->Owner().AddComponent<Gear>();
}

}  // namespace crash
