// The living body's stump blood, and healing requests sent by handler dispatch: amounts clamped
// to each maximum, the healing index table, cut parts left cut.

#include <gtest/gtest.h>

#include "ragdoll/HealingEvents.h"
#include "ragdoll/LimbBloodFX.h"
#include "ragdoll/RagdollWorld.h"

namespace crash::test {
namespace {

using LimbBloodTest = RagdollWorld;
using HealingTest = RagdollWorld;

TEST_F(LimbBloodTest, TheStumpNearestTheTrunkBleedsOnTheLivingBody) {
  CharacterSetup& character = MakeCharacter();
  auto* fx = character.GetComponent<LimbBloodFX>();
  ASSERT_NE(fx->rightHandBlood, nullptr);
  EXPECT_FALSE(fx->rightHandBlood->ActiveSelf());
  character.ApplyDamage(90, LimbTagged(character, "RightHand"), 0, {}, {});
  EXPECT_TRUE(fx->rightHandBlood->ActiveSelf());
  character.ApplyDamage(200, LimbTagged(character, "RightUpper"), 0, {}, {});
  EXPECT_TRUE(fx->rightUpperBlood->ActiveSelf());
  EXPECT_FALSE(fx->rightHandBlood->ActiveSelf());
  EXPECT_FALSE(fx->rightForArmBlood->ActiveSelf());
}

TEST_F(LimbBloodTest, TagsWithoutAStumpChangeNothing) {
  CharacterSetup& character = MakeCharacter();
  auto* fx = character.GetComponent<LimbBloodFX>();
  SceneObject& removed = world().CreateObject("Removed");
  for (const char* tag : {"LowerBody", "Critical", "Zombie"}) {
    removed.SetTag(tag);
    fx->OnLimbDeath(0, nullptr, &removed, {}, {});
  }
  for (SceneObject* object : World::FindAllWithNamePrefix(character.Object(), ""))
    if (object->Name().find("Stump") != std::string::npos) EXPECT_FALSE(object->ActiveSelf()) << object->Name();
}

TEST_F(HealingTest, HealingIsClampedToEachMaximumAndReachesOnlyItsIndex) {
  CharacterSetup& character = MakeCharacter();
  SceneObject& target = character.Object();
  character.health = 40;
  HealingEvents::HealTotal(300, target);
  EXPECT_FLOAT_EQ(character.health, 100);

  character.extra1Health = 10;
  character.rightUpperArmHealth = 10;
  HealingEvents::HealSpecificLimb(50, 9, target);
  EXPECT_FLOAT_EQ(character.extra1Health, 60) << "index 9 is extra 1";
  HealingEvents::HealSpecificLimb(50, 5, target);
  EXPECT_FLOAT_EQ(character.rightUpperArmHealth, 50) << "clamped to its maximum";
  for (int outside : {13, -1}) HealingEvents::HealSpecificLimb(50, outside, target);
  EXPECT_FLOAT_EQ(character.extra1Health, 60);

  HealingEvents::HealAllLimbs(-30, target);
  EXPECT_FLOAT_EQ(character.headHealth, -5) << "a negative amount is not clamped below";
  HealingEvents::HealAllLimbs(100, target);
  EXPECT_FLOAT_EQ(character.headHealth, 25);
  EXPECT_FLOAT_EQ(character.leftLegHealth, 100);
}

TEST_F(HealingTest, HealingACutHeadRaisesItsHealthButLeavesItCut) {
  CharacterSetup& character = MakeCharacter();
  character.ApplyDamage(5, LimbTagged(character, "Head"), 0, {}, {});
  ASSERT_TRUE(character.headOff);
  HealingEvents::HealSpecificLimb(50, 0, character.Object());
  EXPECT_FLOAT_EQ(character.headHealth, 25);
  EXPECT_TRUE(character.headOff);
  EXPECT_FALSE(character.head.front()->ActiveSelf());
}

}  // namespace
}  // namespace crash::test
