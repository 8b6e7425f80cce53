// The living body's stump blood, and healing requests sent by handler dispatch: amounts clamped
// to each maximum, the healing index table, cut parts left cut; the healing buttons and the
// health panel of the shooting range's character.

#include <gtest/gtest.h>

#include "platform/widgets/WidgetText.h"
#include "ragdoll/HealLimbButton.h"
#include "ragdoll/HealingEvents.h"
#include "ragdoll/LimbBloodFX.h"
#include "ragdoll/MenuHealing.h"
#include "ragdoll/RagdollWorld.h"

namespace crash::test {
namespace {

using LimbBloodTest = RagdollWorld;
using HealingTest = RagdollWorld;

// Checks what a character stores and shows when its limbs lose or regain health. Damage goes in
// through ApplyDamage on a tagged limb object, healing through HealingEvents or the menu buttons.
// The results are read back from the health fields of CharacterSetup, from the active flags of
// blood and head objects, or from the text of the range character's panel. MakeCharacter steps one
// frame before it returns, so each test begins with a character that is already running.
constexpr const char* kRangeCharacter = "Entities/Character/RangeCharacter.tmpl";

/// The range character's health panel line `name` ("Total", "RightArm", "Accuracy" ...).
std::string PanelLine(CharacterSetup& character, const std::string& name) {
  // EXPECT_NE records a failure without stopping, so the return below still has to cope with a
  // missing line. It gives an empty text, which then fails the caller's comparison too.
  SceneObject* line = character.Object().FindChild("HealthPanel/Box/" + name);
  EXPECT_NE(line, nullptr) << name;
  return line ? line->GetComponent<WidgetText>()->Text() : "";
}

TEST_F(LimbBloodTest, TheStumpNearestTheTrunkBleedsOnTheLivingBody) {
  CharacterSetup& character = MakeCharacter();
  auto* fx = character.GetComponent<LimbBloodFX>();
  ASSERT_NE(fx->rightHandBlood, nullptr);
  EXPECT_FALSE(fx->rightHandBlood->ActiveSelf());
  character.ApplyDamage(90, LimbTagged(character, "RightHand"), 0, {}, {});
  EXPECT_TRUE(fx->rightHandBlood->ActiveSelf());
  // The hand is already cut and bleeding. Cutting higher up must move the blood to the upper arm,
  // switch the hand's off and leave the forearm between them dry.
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
    // The handler is called directly with a made-up removed object and no spawned limb, so the tag
    // is the one thing that varies between the calls.
    fx->OnLimbDeath(0, nullptr, &removed, {}, {});
  }
  // The empty prefix matches every object under the character; the name filter below is what
  // singles out the stumps.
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
  // 10 + 50 would make 60, but this limb holds at most 50.
  HealingEvents::HealSpecificLimb(50, 5, target);
  EXPECT_FLOAT_EQ(character.rightUpperArmHealth, 50) << "clamped to its maximum";
  // Indexes on either side of the table must be ignored and not reach another limb; extra 1 keeps
  // its 60.
  for (int outside : {13, -1}) HealingEvents::HealSpecificLimb(50, outside, target);
  EXPECT_FLOAT_EQ(character.extra1Health, 60);

  // 25 - 30 leaves -5, because the clamp works at the upper end alone. The next call starts from
  // there: -5 + 100 = 95 is cut to the head's 25, while the left leg goes from 100 to 70 and back
  // to 100.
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
  // Index 0 is the head. Healing changes the number alone, so health above zero does not mean that
  // the limb is attached.
  HealingEvents::HealSpecificLimb(50, 0, character.Object());
  EXPECT_FLOAT_EQ(character.headHealth, 25);
  EXPECT_TRUE(character.headOff);
  EXPECT_FALSE(character.head.front()->ActiveSelf());
}

TEST_F(HealingTest, ThePanelShowsPercentagesAndItsStatsFollowTheLimbs) {
  CharacterSetup& character = MakeCharacter(kRangeCharacter);
  EXPECT_EQ(PanelLine(character, "Total"), "Total Health:100%");
  character.ApplyDamage(50, LimbTagged(character, "RightUpper"), 0, {}, {});  // at half damage: 25 of 50
  character.ApplyDamage(50, LimbTagged(character, "LeftLeg"), 0, {}, {});     // 25 of 100
  // Arms at 50% and 100% average 75%, the figure shown for Accuracy and Melee Damage; legs at 100%
  // and 75% average 87.5%, shown as Speed.
  const std::pair<const char*, const char*> shown[] = {
      {"Total", "Total Health:50%"},   {"Head", "Head Health:100%"},       {"RightArm", "Right Arm Health:50%"},
      {"LeftArm", "Left Arm Health:100%"}, {"RightLeg", "Right Leg Health:100%"}, {"LeftLeg", "Left Leg Health:75%"},
      {"Accuracy", "Accuracy:75%"},    {"Speed", "Speed:87.5%"},           {"MeleeDamage", "Melee Damage:75%"},
      {"Focus", "Focus:100%"},
  };
  for (const auto& [line, text] : shown) EXPECT_EQ(PanelLine(character, line), text);

  // 25 + 10 = 35 of 50 is 70%, and the arms' average rises to 85%. Healing applied twice would
  // have left 45.
  HealingEvents::HealSpecificLimb(10, 5, character.Object());
  EXPECT_FLOAT_EQ(character.rightUpperArmHealth, 35) << "healed once: the panel stands in for HealingStarterScript";
  EXPECT_EQ(PanelLine(character, "RightArm"), "Right Arm Health:70%");
  EXPECT_EQ(PanelLine(character, "Accuracy"), "Accuracy:85%");
  HealingEvents::HealTotal(300, character.Object());
  EXPECT_FLOAT_EQ(character.health, 100);
  EXPECT_EQ(PanelLine(character, "Total"), "Total Health:50%") << "healing the total refreshes no text";
  // Healing the limbs rewrites the panel, so the Total line now catches up with the health that
  // was already back at 100.
  HealingEvents::HealAllLimbs(100, character.Object());
  EXPECT_EQ(PanelLine(character, "LeftLeg"), "Left Leg Health:100%");
  EXPECT_EQ(PanelLine(character, "Total"), "Total Health:100%");
}

TEST_F(HealingTest, TheHealingButtonsSendTheirAmountsToTheTarget) {
  CharacterSetup& character = MakeCharacter();
  SceneObject& menu = world().CreateObject("HealingMenu");
  menu.AddComponent<HealingEvents>();
  menu.AddComponent<MenuHealing>()->target = &character.Object();
  SceneObject& button = world().CreateObject("HealLeftLeg");
  auto* limbButton = button.AddComponent<HealLimbButton>();
  // The button is given the menu object, while the character to heal is set on that menu's
  // MenuHealing. Index 4 is the left leg.
  limbButton->menu = &menu;
  limbButton->limbID = 4;
  Step();
  // Starting all three at 10 keeps the outcomes apart: 10 is untouched, 60 is one limb healing,
  // 100 is a clamped amount.
  character.health = 10;
  character.leftLegHealth = 10;
  character.rightLegHealth = 10;
  ASSERT_TRUE(menu.SendMessage("AddTotalHealth"));
  ASSERT_TRUE(button.SendMessage("AddtoLimbHealth"));
  EXPECT_FLOAT_EQ(character.health, 100) << "300, clamped";
  EXPECT_FLOAT_EQ(character.leftLegHealth, 60) << "50 to the button's limb";
  EXPECT_FLOAT_EQ(character.rightLegHealth, 10);
  ASSERT_TRUE(menu.SendMessage("AddtoAllLimbs"));
  EXPECT_FLOAT_EQ(character.rightLegHealth, 100) << "100 to every limb";
  EXPECT_TRUE(log.Contains("Healing \"Character\": leftLegHealth 10 -> 60 (at most 100)"));
}

}  // namespace
}  // namespace crash::test
