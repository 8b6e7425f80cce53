#pragma once
// A text panel of one character's health, on its message target beside the CharacterSetup: the
// overall health, the head, arms and legs as percentages of their maximums, and four stats
// drawn from them (accuracy and melee damage from the upper arms, speed from the legs, focus from
// the head). It also applies healing requests itself, so it stands in for HealingStarterScript
// on the character it watches. Every text is its label, the value and "%".

#include "platform/engine/Component.h"
#include "ragdoll/IGorvaneHitEventHandler.h"
#include "ragdoll/IHealingEventHandler.h"

namespace crash {

class CharacterSetup;

class CharacterHealingUIExample : public Component, public IGorvaneHitEventHandler, public IHealingEventHandler {
 public:
  // Objects carrying a WidgetText; an unset one is skipped.
  SceneObject* totalHealth = nullptr;
  SceneObject* headHealth = nullptr;
  SceneObject* rightArmHealth = nullptr;
  SceneObject* leftArmHealth = nullptr;
  SceneObject* rightLegHealth = nullptr;
  SceneObject* leftLegHealth = nullptr;
  SceneObject* accuracyAMT = nullptr;
  SceneObject* speedAMT = nullptr;
  SceneObject* meleeDamageAMT = nullptr;
  SceneObject* focusAMT = nullptr;

  /// Must be non-zero (the stats divide by them); maxSpeed and maxMeleeDamage are not used.
  float maxAccuracy = 0, maxSpeed = 0, maxMeleeDamage = 0, maxFocus = 0;

  void Start() override;
  void OnLimbHit(int limbID) override;
  void AddHealth(float amount) override;
  void AddLimbHealth(float amount) override;
  void AddLimbHealthSelective(float amount, int limbID) override;

 private:
  void ComputeStats();
  /// The text of one limb for `id` (healing index or limb id; 9, 10 and 20 the total), then the
  /// total and the four stats.
  void Refresh(int id);
  /// The one text of `id` (0 head, 3 and 4 the legs, 5 and 6 the upper arms); others have none.
  void ShowLimb(int id);
  void ShowAll();
  void ShowTotalAndStats();
  static void Show(SceneObject* text, const char* label, float value);

  CharacterSetup* setup = nullptr;
  float accuracy = 0, speed = 0, meleeDamage = 0, focus = 0;
};

}  // namespace crash
