/*
 * Moves the ride along its level's points. The points share the level's targetPointIndex: passing
 * one raises it, and the passed point switches itself off so that its trigger cannot count twice
 * in a ride. A check point also wakes the next target and stores itself for a revive, while the
 * end point resets that stored value and asks for the result.
 */
#include "levels/CheckPoint.h"

#include <string>

#include "data/Constant.h"
#include "data/PlayerData.h"
#include "data/SoundExtension.h"
#include "flow/EventOpenResult.h"
#include "flow/GameEntry.h"
#include "levels/Level.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/physics/Collider.h"

namespace crash {

namespace {
constexpr int kCheckPointSound = 3;
constexpr std::string_view kChallengeMode = "Challenge";
}  // namespace

void CheckPoint::Awake() {
  level = Object().GetComponentInParent<Level>();
  index = level ? level->GetPointIndex(this) : -1;
  CheckPointTrans = &GetNode();
}

void CheckPoint::OnTriggerEnter(Collider& other) {
  // Tested before the tag, so whatever collider enters the start point is logged and changes
  // nothing.
  if (pointType == PointType::Start) {
    Log::Info("起点");
    return;
  }
  if (!other.Object().CompareTag("Player") || !level) return;
  if (pointType == PointType::Check)
    PassCheck();
  else
    ReachEnd();
}

void CheckPoint::OnTriggerExit(Collider& other) { Log::Info("离开点：" + other.Object().Name()); }

void CheckPoint::PassCheck() {
  SoundExtension::PlaySound(GameEntry::Sound(), kCheckPointSound, nullptr, nullptr);
  PlayerData::Instance().RefreshAllLevels(level->levelID, index, false);
  // Must precede GetTargetPoint, which reads this index. Passing point 2 makes the target 3 and
  // wakes points[3], and the revive point is then 3 - 1 = 2.
  ++level->targetPointIndex;
  if (CheckPoint* next = level->GetTargetPoint()) next->Object().SetActive(true);
  // The revive point is this point of this point's own level, even while another level object
  // happens to be active beside it.
  const int revivePoint = level->targetPointIndex - 1;
  GameEntry::DataNode().Set(Constant::DataNode::ReLifePointIndex, revivePoint);
  Log::Info("存储复活点为" + std::to_string(revivePoint));
  Object().SetActive(false);
}

void CheckPoint::ReachEnd() {
  Log::Info("终点");
  PlayerData& player = PlayerData::Instance();
  // Replaying an older level unlocks nothing: finishing level 3 while level 5 is the newest leaves
  // 5 in place.
  if (player.CurrnetMode() != kChallengeMode && player.CurrentLevel == player.NewestLevel()) {
    player.SetNewestLevel(level->levelID + 1);
    Log::Info("最远关卡" + std::to_string(player.NewestLevel()));
  }
  player.RefreshAllLevels(level->levelID, index, true);
  ++level->targetPointIndex;
  Object().SetActive(false);
  GameEntry::Event().Fire(this, ReferencePool::Acquire<EventOpenResult>());
  // Level::Init treats 0 as no stored point, so even a revive opening would then start with point
  // 1 as its target.
  GameEntry::DataNode().Set(Constant::DataNode::ReLifePointIndex, 0);
}

}  // namespace crash
