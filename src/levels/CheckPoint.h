#pragma once
// One point of a level's course: the start, a check point (a revive point) or the end. Only the
// point the rider has to reach next is active; its trigger volume (a collider on the same object,
// from the scene data) notices the vehicle body, tagged "Player".
//
// Passing a check point records it in the player's per-level record, stores it as the revive
// point ("DataNode.ReLifePointIndex") and activates the next point. Reaching the end point
// records the level as completed, unlocks the next level (outside challenge mode) and queues
// EventOpenResult.

#include "platform/engine/Component.h"

namespace crash {

class Level;
class Node;

class CheckPoint : public Component {
 public:
  enum class PointType { Start = 0, Check = 1, End = 2 };

  PointType pointType = PointType::Check;
  /// The nearest Level among the point's ancestors, found when the point first becomes active.
  Level* level = nullptr;
  /// The point's position in `level->points`, or -1 when the level does not list it.
  int index = -1;
  /// The point's own node, where a vehicle is placed on a revive.
  Node* CheckPointTrans = nullptr;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void PassCheck();
  void ReachEnd();
};

}  // namespace crash
