/*
 * Writes a character's health into text widgets as percentages, read from the CharacterSetup on
 * the same object. A limb hit or a limb healing request rewrites the texts of the limbs concerned,
 * then the total and the stats, which are computed afresh each time. Nothing polls, so a health
 * changed elsewhere shows only at the next refresh.
 */
#include "ragdoll/CharacterHealingUIExample.h"

#include "platform/engine/Log.h"
#include "platform/widgets/WidgetText.h"
#include "ragdoll/CharacterSetup.h"
#include "ragdoll/LimbHealing.h"

namespace crash {
namespace {

// 30 of 40 gives 75; the maximum must not be 0.
float Percent(float value, float maximum) { return 100 * value / maximum; }

}  // namespace

void CharacterHealingUIExample::Start() {
  setup = GetComponent<CharacterSetup>();
  // Leaves setup null, which the message handlers test before they touch anything.
  if (!setup) return Log::Warning("CharacterHealingUIExample \"" + Object().Path() + "\": no CharacterSetup beside it");
  if (maxAccuracy == 0 || maxFocus == 0)
    Log::Warning("CharacterHealingUIExample \"" + Object().Path() + "\": maxAccuracy and maxFocus must not be 0");
  ShowAll();
}

void CharacterHealingUIExample::ComputeStats() {
  const CharacterSetup& s = *setup;
  // Each arm counts for half: the right at 50 of 100 and the left at full give 0.25 + 0.5 = 0.75,
  // an accuracy of 75.
  const float arms = 0.5f * s.rightUpperArmHealth / s.maxRightUpperArmHealth + 0.5f * s.leftUpperArmHealth / s.maxLeftUpperArmHealth;
  const float legs = 0.5f * s.rightLegHealth / s.maxRightLegHealth + 0.5f * s.leftLegHealth / s.maxLeftLegHealth;
  // The maximum multiplies and divides, so it cancels out: a non-zero value does not alter the
  // percentage, while 0 gives 0 / 0, which is not a number.
  accuracy = 100 * maxAccuracy * arms / maxAccuracy;
  speed = 100 * maxAccuracy * legs / maxAccuracy;
  meleeDamage = accuracy;
  focus = 100 * maxFocus * (s.headHealth / s.maxHeadHealth) / maxFocus;
}

void CharacterHealingUIExample::Show(SceneObject* text, const char* label, float value) {
  // An object without a WidgetText is skipped just like an unset one.
  if (WidgetText* widget = text ? text->GetComponent<WidgetText>() : nullptr)
    widget->SetText(label + LimbHealing::AmountText(value) + "%");
}

void CharacterHealingUIExample::ShowTotalAndStats() {
  ComputeStats();
  Show(totalHealth, "Total Health:", Percent(setup->health, setup->maxHealth));
  Show(accuracyAMT, "Accuracy:", accuracy);
  Show(speedAMT, "Speed:", speed);
  Show(meleeDamageAMT, "Melee Damage:", meleeDamage);
  Show(focusAMT, "Focus:", focus);
}

void CharacterHealingUIExample::ShowLimb(int id) {
  const CharacterSetup& s = *setup;
  switch (id) {
    case 0: return Show(headHealth, "Head Health:", Percent(s.headHealth, s.maxHeadHealth));
    case 3: return Show(rightLegHealth, "Right Leg Health:", Percent(s.rightLegHealth, s.maxRightLegHealth));
    case 4: return Show(leftLegHealth, "Left Leg Health:", Percent(s.leftLegHealth, s.maxLeftLegHealth));
    case 5: return Show(rightArmHealth, "Right Arm Health:", Percent(s.rightUpperArmHealth, s.maxRightUpperArmHealth));
    case 6: return Show(leftArmHealth, "Left Arm Health:", Percent(s.leftUpperArmHealth, s.maxLeftUpperArmHealth));
    default: return;  // 9, 10 and 20 name the total, which every refresh shows
  }
}

void CharacterHealingUIExample::ShowAll() {
  for (int id : {0, 5, 6, 3, 4}) ShowLimb(id);
  ShowTotalAndStats();
}

void CharacterHealingUIExample::Refresh(int id) {
  if (!setup) return;
  ShowLimb(id);
  ShowTotalAndStats();
}

void CharacterHealingUIExample::OnLimbHit(int limbID) { Refresh(limbID); }

void CharacterHealingUIExample::AddHealth(float amount) {
  if (setup) LimbHealing::AddHealth(*setup, amount);
}

void CharacterHealingUIExample::AddLimbHealth(float amount) {
  if (!setup) return;
  LimbHealing::AddToAllLimbs(*setup, amount);
  // All limbs may have changed, so every text is rewritten instead of one.
  ShowAll();
}

void CharacterHealingUIExample::AddLimbHealthSelective(float amount, int limbID) {
  if (!setup) return;
  LimbHealing::AddToLimb(*setup, amount, limbID);
  Refresh(limbID);
}

}  // namespace crash
