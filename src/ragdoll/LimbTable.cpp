/*
 * Maps a collider's tag to a row of member pointers, so that the same damage code can serve
 * different limbs. A row holds no character's values, only which fields to use; the constant rows
 * are therefore shared by all characters, and a caller applies one to its own CharacterSetup, as
 * in setup.*row.Health. The lookup yields a row for any tag, so callers need no test for a missing
 * row, but they must test the pointers in it that may be null.
 */
#include "ragdoll/LimbTable.h"

#include <array>

#include "ragdoll/CharacterSetup.h"

namespace crash {
namespace {

using C = CharacterSetup;

constexpr LimbRow Cuttable(int id, std::string_view tag, float C::*health, float C::*maxHealth, float C::*multiplier,
                           std::vector<SceneObject*> C::*parts, std::vector<SceneObject*> C::*colliders,
                           bool C::*cutFlag, std::string C::*model, CutRule rule) {
  return {id, tag, health, maxHealth, multiplier, parts, colliders, cutFlag, model, rule};
}

// Sets only the multiplier; the other member pointers are null and must not be applied to a
// character. The rule Never tells callers so.
constexpr LimbRow Uncuttable(int id, std::string_view tag, float C::*multiplier) {
  return {id, tag, nullptr, nullptr, multiplier, nullptr, nullptr, nullptr, nullptr, CutRule::Never};
}

// Both sides of a limb share one multiplier but have separate healths. With the defaults, 20
// damage scaled by handMultiplier 0.3 is 6, and by armMultiplier 0.5 is 10. UpperBody can be cut
// although it has no health pair, so its Health must be tested for null even on a cuttable row.
const std::array<LimbRow, 16> kRows = {{
    Cuttable(0, "Head", &C::headHealth, &C::maxHeadHealth, &C::headMultiplier, &C::head, &C::headColliders,
             &C::headOff, &C::headModel, CutRule::Head),
    Cuttable(1, "RightHand", &C::rightHandHealth, &C::maxRightHandHealth, &C::handMultiplier, &C::rightHands,
             &C::rightHandColliders, &C::rightHandOff, &C::rightHandModel, CutRule::Limbs),
    Cuttable(2, "LeftHand", &C::leftHandHealth, &C::maxLeftHandHealth, &C::handMultiplier, &C::leftHands,
             &C::leftHandColliders, &C::leftHandOff, &C::leftHandModel, CutRule::Limbs),
    Cuttable(3, "RightLeg", &C::rightLegHealth, &C::maxRightLegHealth, &C::legMultiplier, &C::rightLegs,
             &C::rightLegColliders, &C::rightLegOff, &C::rightLegModel, CutRule::Limbs),
    Cuttable(4, "LeftLeg", &C::leftLegHealth, &C::maxLeftLegHealth, &C::legMultiplier, &C::leftLegs,
             &C::leftLegColliders, &C::leftLegOff, &C::leftLegModel, CutRule::Limbs),
    Cuttable(5, "RightUpper", &C::rightUpperArmHealth, &C::maxRightUpperArmHealth, &C::armMultiplier,
             &C::rightUpperArm, &C::rightUpperArmColliders, &C::rightUpperOff, &C::rightUpperArmModel, CutRule::Limbs),
    Cuttable(6, "LeftUpper", &C::leftUpperArmHealth, &C::maxLeftUpperArmHealth, &C::armMultiplier, &C::leftUpperArm,
             &C::leftUpperArmColliders, &C::leftUpperOff, &C::leftUpperArmModel, CutRule::Limbs),
    Cuttable(7, "RightForeArm", &C::rightForArmHealth, &C::maxRightForArmHealth, &C::armMultiplier, &C::rightForArm,
             &C::rightForArmColliders, &C::rightForArmOff, &C::rightForArmModel, CutRule::Limbs),
    Cuttable(8, "LeftForeArm", &C::leftForArmHealth, &C::maxLeftForArmHealth, &C::armMultiplier, &C::leftForArm,
             &C::leftForArmColliders, &C::leftForArmOff, &C::leftForArmModel, CutRule::Limbs),
    Cuttable(9, "UpperBody", nullptr, nullptr, &C::bodyMultiplier, &C::upperBody, &C::upperBodyColliders,
             &C::upperBodyOff, &C::upperBodyModel, CutRule::Body),
    Uncuttable(10, "LowerBody", &C::bodyMultiplier),
    Cuttable(11, "Extra1", &C::extra1Health, &C::maxExtra1Health, &C::extra1Multiplier, &C::extra1,
             &C::extra1Colliders, &C::extra1Off, &C::extra1Model, CutRule::Limbs),
    Cuttable(12, "Extra2", &C::extra2Health, &C::maxExtra2Health, &C::extra2Multiplier, &C::extra2,
             &C::extra2Colliders, &C::extra2Off, &C::extra2Model, CutRule::Limbs),
    Cuttable(13, "Extra3", &C::extra3Health, &C::maxExtra3Health, &C::extra3Multiplier, &C::extra3,
             &C::extra3Colliders, &C::extra3Off, &C::extra3Model, CutRule::Limbs),
    Cuttable(14, "Extra4", &C::extra4Health, &C::maxExtra4Health, &C::extra4Multiplier, &C::extra4,
             &C::extra4Colliders, &C::extra4Off, &C::extra4Model, CutRule::Limbs),
    Uncuttable(15, "Critical", &C::criticalMultiplier),
}};

// Kept out of kRows so that it is reached only as the fallback. Its id 20 tells it apart from
// UpperBody (9) and LowerBody (10), which use the same multiplier.
const LimbRow kBodyRow = Uncuttable(20, "", &C::bodyMultiplier);

}  // namespace

// The returned reference stays valid, as the rows are static. The tags are not the field names:
// "RightUpper" finds row 5, while "RightUpperArm" matches nothing and gives the body row.
const LimbRow& LimbRowForTag(std::string_view tag) {
  for (const LimbRow& row : kRows)
    if (row.Tag == tag) return row;
  return kBodyRow;
}

}  // namespace crash
