#pragma once
// A level of the game scene: a course with its ordered check points (index 0 the start point,
// the last one the end point) and its hazards. Every level of the game lives in the game scene
// at once, inactive; the LevelController activates the one being played.
//
// When the level object first becomes active it becomes the current level and arms its hazards:
// every object below it whose name starts with "dilei" becomes a mine (its mesh collider goes, a
// Mine and a capsule trigger along its local Z axis come), and every object whose name starts
// with "chilun" becomes a turning gear.

#include <vector>

#include "platform/engine/Component.h"

namespace crash {

class CheckPoint;

class Level : public Component {
 public:
  /// Size of the trigger capsule a mine gets, metres.
  static constexpr float kMineTriggerRadius = 0.15f;
  static constexpr float kMineTriggerHeight = 0.6f;

  /// The course's points in order; set by the scene data. Not owned.
  std::vector<CheckPoint*> points;
  /// The level's number, 1 to 8; set by the scene data.
  int levelID = 0;
  /// Index of the point the rider has to reach next.
  int targetPointIndex = 0;
  /// The next opening of this level is a revive at the stored revive point.
  bool IsReLife = false;

  /// The current level: the one opened last (or, before any opening, the one that became active
  /// most recently for the first time); null when there is none.
  static Level* Instance() { return s_Instance; }

  /// points[index], or null when there is no such point.
  CheckPoint* GetPoint(int index) const;
  CheckPoint* GetTargetPoint() const { return GetPoint(targetPointIndex); }
  /// The position of `point` in `points`, or -1.
  int GetPointIndex(const CheckPoint* point) const;
  /// Sets the target for an opening: point 1, or the point after the stored revive point when
  /// IsReLife is set (which it clears); only the target point is left active.
  void Init();

  void Awake() override;
  void OnDestroy() override;

 private:
  void ArmMines();
  void ArmGears();

  static inline Level* s_Instance = nullptr;
};

}  // namespace crash
