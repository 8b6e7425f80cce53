/*
 * Picks the stump to show by the removed object's tag, not by limbID, and switches off the blood
 * further out on the same arm.
 */
#include "ragdoll/LimbBloodFX.h"

#include <string_view>
#include <vector>

namespace crash {

void LimbBloodFX::OnLimbDeath(int /*limbID*/, SceneObject* /*spawnedLimb*/, SceneObject* removedLimb,
                              Vec3 /*attackerPosition*/, Vec3 /*attackerDirection*/) {
  if (!removedLimb) return;
  struct Stump {
    std::string_view Tag;
    SceneObject* Shows;
    std::vector<SceneObject*> Hides;  // the stumps further out, now gone with this part
  };
  // Built anew on each call from the current fields. If the right hand went first, a later cut of
  // "RightUpper" shows rightUpperBlood and hides rightHandBlood, which would otherwise go on
  // showing where no arm is left.
  const Stump stumps[] = {
      {"Head", headBlood, {}},
      {"RightHand", rightHandBlood, {}},
      {"LeftHand", leftHandBlood, {}},
      {"RightLeg", rightLegBlood, {}},
      {"LeftLeg", leftLegBlood, {}},
      {"RightForeArm", rightForArmBlood, {rightHandBlood}},
      {"LeftForeArm", leftForArmBlood, {leftHandBlood}},
      {"RightUpper", rightUpperBlood, {rightForArmBlood, rightHandBlood}},
      {"LeftUpper", leftUpperBlood, {leftForArmBlood, leftHandBlood}},
      {"UpperBody", upperBodyBlood, {}},
      {"Extra1", extra1Blood, {}},
      {"Extra2", extra2Blood, {}},
      {"Extra3", extra3Blood, {}},
      {"Extra4", extra4Blood, {}},
  };
  for (const Stump& stump : stumps) {
    if (!removedLimb->CompareTag(stump.Tag)) continue;
    // With no blood object set for this stump, the ones further out keep their state too.
    if (!stump.Shows) return;
    stump.Shows->SetActive(true);
    for (SceneObject* further : stump.Hides)
      if (further) further->SetActive(false);
    return;
  }
}

}  // namespace crash
