// The shipped character's damage model: what a hit costs by tag and multiplier, when a limb is
// cut, the one ragdoll death, the explosion, and the health kept or restored on creation and
// activation.

#include <gtest/gtest.h>

#include "platform/kits/RiderRagdoll.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/RagdollLogic.h"
#include "ragdoll/RagdollWorld.h"

namespace crash::test {
namespace {

// Drives CharacterSetup by hits, explosions and activation, and checks its fields together with
// what the fixture's recorder collected: messages in Heard, cut limbs in Spawned, death bodies in
// Ragdolls. A hit's object matters through its tag, which selects the limb and the multiplier.
// Damage, messages and cuts are checked right after ApplyDamage, but a death takes effect only
// after ragdollWaitTime, so those tests step the world first. The first fixture uses the full
// character from MakeCharacter; CharacterDeathTest below builds a minimal one for the pooled and
// advanced deaths.
class CharacterSetupTest : public RagdollWorld {
 protected:
  /// The character's collider object of that tag; for a tag the shipped body has none of (a
  /// critical spot, a stray tag), an object of the character's carrying it.
  SceneObject& StruckObject(CharacterSetup& character, const std::string& tag) {
    for (SceneObject* object : World::FindAllWithNamePrefix(character.Object(), ""))
      if (object->CompareTag(tag)) return *object;
    // Made a child of the character, so it counts as part of it and goes when the case destroys
    // the character.
    SceneObject& spot = world().CreateObject("Spot", &character.Object());
    spot.SetTag(tag);
    return spot;
  }
};

// One hit on a fresh character. LimbId is expected both from LastLimbID and as the number in the
// messages.
struct HitCase {
  const char* Tag;
  float Damage;
  int WeaponType;
  float Health;       // overall, after the hit
  int LimbId;
  bool Cut;
};

TEST_F(CharacterSetupTest, AHitCostsItsRowsMultiplierAndCutsOnlyWhenAllowed) {
  // The rows sit on both sides of the limit. For the hand, 84 × 0.3 = 25.2 cuts while 83 × 0.3 =
  // 24.9 does not. The leg survives a cost of 99.5, which leaves the character 0.5 health.
  // "Critical" costs tenfold, 2 × 10 = 20, and a tag outside the table costs the plain damage.
  const HitCase cases[] = {
      {"Head", 5, 0, 75, 0, true},             // 25 - 5 x 5 = 0: the head goes
      {"Head", 4, 0, 80, 0, false},            // 5 left
      {"RightHand", 84, 0, 100 - 84 * 0.3f, 1, true},
      {"RightHand", 83, 0, 100 - 83 * 0.3f, 1, false},
      {"LeftUpper", 100, 0, 50, 6, true},
      {"RightLeg", 199, 0, 100 - 199 * 0.5f, 3, false},
      {"Critical", 2, 0, 80, 15, false},
      {"LowerBody", 30, 0, 70, 10, false},
      {"UpperBody", 30, 0, 70, 9, false},      // the overall health is left: no cut
      {"Person", 7, 0, 93, 20, false},         // any tag outside the table
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(std::string(c.Tag) + " " + std::to_string(c.Damage));
    CharacterSetup& character = MakeCharacter();
    SceneObject& struck = StruckObject(character, c.Tag);
    character.ApplyDamage(c.Damage, struck, c.WeaponType, {0, 0, 1}, {0, 1, -5});
    EXPECT_FLOAT_EQ(character.health, c.Health);
    EXPECT_EQ(character.LastLimbID(), c.LimbId);
    const std::string hit = "LimbHit " + std::to_string(c.LimbId);
    if (c.Cut) {
      // Comparing the whole list fixes the order too: the limb's death is announced before the hit
      // itself.
      EXPECT_EQ(recorder->Heard, (std::vector<std::string>{"LimbDeath " + std::to_string(c.LimbId) + " " + c.Tag, hit}));
      ASSERT_EQ(recorder->Spawned.size(), 1u);
      ASSERT_NE(recorder->Spawned.front(), nullptr);
      // The loose limb must point back to the character it came from.
      EXPECT_EQ(recorder->Spawned.front()->GetComponent<RagdollLogic>()->parent, &character);
    } else {
      EXPECT_EQ(recorder->Heard, std::vector<std::string>{hit});
    }
    // Heard and Spawned are compared whole, so each case needs its own character with nothing
    // carried over; the step lets the destruction happen.
    world().Destroy(character.Object());
    Step();
  }
}

TEST_F(CharacterSetupTest, TheSwitchesAndWeaponThresholdsHoldACutBack) {
  struct Case {
    bool HeadSwitch, BodySwitch;
    int Threshold, Weapon;
    const char* Tag;
    float Damage;
    bool Cut;
  };
  // The first two rows turn off the switch for the struck part, and then no damage cuts it. In the
  // others a weapon cuts when its type is at or above the threshold: type 0 against 1 fails even
  // at 500 damage, while 1 against 1 and 3 against 2 succeed.
  const Case cases[] = {
      {false, true, 0, 0, "Head", 10, false},
      {true, false, 0, 0, "RightForeArm", 200, false},
      {true, true, 1, 0, "RightForeArm", 500, false},
      {true, true, 1, 1, "RightForeArm", 200, true},
      {true, true, 2, 3, "Head", 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tag);
    CharacterSetup& character = MakeCharacter();
    character.useHeadDismember = c.HeadSwitch;
    character.useBodyDismember = c.BodySwitch;
    character.weaponTypeForHead = character.weaponTypeForLimbs = c.Threshold;
    // Some of these hits cost more than the whole health; without this they would also start a
    // death.
    character.useAutomaticRagdoll = false;
    SceneObject& struck = LimbTagged(character, c.Tag);
    character.ApplyDamage(c.Damage, struck, c.Weapon, {}, {});
    EXPECT_EQ(recorder->Spawned.size(), c.Cut ? 1u : 0u);
    // Tag is a C string, so one side is made a std::string to compare the text and not the
    // pointers.
    const bool flag = c.Tag == std::string("Head") ? character.headOff : character.rightForArmOff;
    EXPECT_EQ(flag, c.Cut);
    world().Destroy(character.Object());
    Step();
  }
}

TEST_F(CharacterSetupTest, ACutLimbIsHiddenItsCollidersOffAndItIsCutOnce) {
  CharacterSetup& character = MakeCharacter();
  SceneObject& hand = LimbTagged(character, "RightHand");
  character.ApplyDamage(90, hand, 0, {1, 0, 0}, {});
  // Each hit costs 90 × 0.3 = 27, more than the hand has, so the first one cuts it. The two
  // together cost 54, which leaves the character alive and the second hit a plain blow to the
  // stump.
  character.ApplyDamage(90, hand, 0, {1, 0, 0}, {});
  EXPECT_TRUE(character.rightHandOff);
  EXPECT_EQ(recorder->Spawned.size(), 1u) << "one loose hand, however often the stump is hit";
  for (SceneObject* part : character.rightHands) EXPECT_FALSE(part->ActiveSelf());
  for (SceneObject* object : character.rightHandColliders)
    for (Collider* collider : object->GetComponents<Collider>()) EXPECT_FALSE(collider->Enabled());
  // The cut takes the hand alone; the forearm above it stays shown.
  EXPECT_TRUE(character.rightForArm.front()->ActiveSelf());
  // A limb's health stops at 0, unlike the overall health, which may go below it.
  EXPECT_FLOAT_EQ(character.rightHandHealth, 0);
}

TEST_F(CharacterSetupTest, RunningOutOfHealthStartsOneRagdollDeathAndTheBodyGoesLater) {
  CharacterSetup& character = MakeCharacter();
  // Kept because the character is destroyed during the test; afterwards only the id can be looked
  // up, as the reference no longer refers to anything.
  const ObjectId id = character.Object().Id();
  SceneObject& chest = LimbTagged(character, "UpperBody");
  character.useBodyDismember = false;
  // Health is used up by the second shot (100 - 2 × 50 = 0). The other two strike a character
  // already dying and must not start another death, which is why a single ragdoll is expected
  // below.
  for (int shot = 0; shot < 4; ++shot) character.ApplyDamage(50, chest, 0, {}, {});
  EXPECT_FLOAT_EQ(character.health, -100) << "no lower clamp";
  StepSeconds(character.ragdollWaitTime + 0.05f);
  ASSERT_EQ(recorder->Ragdolls.size(), 1u);
  SceneObject* ragdoll = recorder->Ragdolls.front();
  EXPECT_TRUE(ragdoll->GetComponent<RiderRagdoll>()->IsLimp());
  EXPECT_FALSE(character.renderers->ActiveSelf());
  EXPECT_EQ(character.GetComponent<RigidBody>(), nullptr);
  EXPECT_EQ(CountRootsNamed("Ragdoll"), 1u);
  StepSeconds(character.destroyTimer + 0.2f);
  EXPECT_EQ(world().FindObject(id), nullptr) << "the character goes destroyTimer + 0.1 s after the switch";
}

TEST_F(CharacterSetupTest, WithoutTheAutomaticRagdollHealthReachesZeroAndNothingDies) {
  CharacterSetup& character = MakeCharacter();
  character.useAutomaticRagdoll = false;
  character.ApplyDamage(20, LimbTagged(character, "LowerBody"), 0, {}, {});
  character.ApplyDamage(100, LimbTagged(character, "LowerBody"), 0, {}, {});
  // A death shows only after a delay, so checking right after the hits would prove nothing.
  StepSeconds(1);
  EXPECT_LE(character.health, 0);
  EXPECT_TRUE(recorder->Ragdolls.empty());
  EXPECT_TRUE(character.renderers->ActiveSelf());
}

TEST_F(CharacterSetupTest, MessagesToAnUnsetTargetGoToTheRoot) {
  CharacterSetup& character = MakeCharacter();
  ASSERT_EQ(character.target, nullptr);
  character.ApplyDamage(1, LimbTagged(character, "LowerBody"), 0, {}, {});
  // The unset target is filled in by the first hit and stays set to the character's own object.
  EXPECT_EQ(character.target, &character.Object());
  EXPECT_EQ(recorder->Heard, std::vector<std::string>{"LimbHit 10"});
}

TEST_F(CharacterSetupTest, AnExplosionThrowsTheLooseParts) {
  CharacterSetup& character = MakeCharacter();
  const std::size_t parts = character.explosionParts.size();
  // With no parts, the count below would compare 0 with 0 and pass without testing anything.
  ASSERT_GT(parts, 0u);
  character.ExplodeBody(character.GetNode().Position(), {0, 0, 1});
  character.ExplodeBody(character.GetNode().Position(), {0, 0, 1});
  EXPECT_EQ(recorder->Heard, (std::vector<std::string>{"Explosion", "Explosion"}));
  EXPECT_TRUE(character.headOff && character.upperBodyOff && character.leftLegOff);
  EXPECT_FALSE(character.lowerBodyOff);
  EXPECT_FALSE(character.renderers->ActiveSelf());
  std::size_t thrown = 0;
  // Thrown parts are counted among the world's root objects, so they must have left the
  // character's tree.
  for (const std::string& name : {"Head", "Torso", "RightUpperArm", "LeftUpperArm", "Leg"}) thrown += CountRootsNamed(name);
  EXPECT_EQ(thrown, 2 * parts) << "two calls, two sets";
  Step(10);
  for (RigidBody* body : world().FindObjectsOfType<RigidBody>())
    if (body->Object().Name() == "Torso") EXPECT_GT(body->Velocity().z, 0.5f) << "thrown along the direction";
  StepSeconds(character.ragdollWaitTime);
  // Unlike gunfire, where further hits on a dying character add nothing, two explosions give two
  // ragdolls.
  EXPECT_EQ(recorder->Ragdolls.size(), 2u) << "each explosion runs the death routine";
}

TEST_F(CharacterSetupTest, CreationAndActivationResetHealthUnlessToldToKeepIt) {
  struct Case {
    bool LoadPrevious, Pooling;
    float AfterCreation, AfterReactivation;
    bool FlagAfterReactivation;
  };
  // Health is 40 before the first activation and again before the second. loadPrevious keeps it
  // both times, even with pooling. Without it, creation gives 100, and only a pooled character is
  // refilled and has its cut flags cleared when activated again.
  const Case cases[] = {
      {false, false, 100, 40, true},
      {true, false, 40, 40, true},
      {false, true, 100, 100, false},  // every activation of a pooled body, the first too
      {true, true, 40, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.LoadPrevious) + std::to_string(c.Pooling));
    SceneObject& root = world().CreateObject("Someone");
    // Inactive while it is set up, so the component first wakes with these fields in place.
    root.SetActive(false);
    auto* character = root.AddComponent<CharacterSetup>();
    character->loadPrevious = c.LoadPrevious;
    character->usePooling = c.Pooling;
    character->health = 40;
    root.SetActive(true);
    EXPECT_FLOAT_EQ(character->health, c.AfterCreation);
    character->health = 40;
    character->headOff = true;
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_FLOAT_EQ(character->health, c.AfterReactivation);
    EXPECT_EQ(character->headOff, c.FlagAfterReactivation);
    world().Destroy(root);
    Step();
  }
}

}  // namespace
}  // namespace crash::test

namespace crash::test {
namespace {

// Fixture for deaths that need no limbs or shipped body, only a root, its meshes and one place to
// hit.
class CharacterDeathTest : public RagdollWorld {
 protected:
  /// A character built in code: a root with a kinematic body and a box, a "Renderers" child and
  /// a "LowerBody" spot to hit; 1 health left.
  CharacterSetup& MakeBareCharacter(Vec3 position) {
    SceneObject& root = world().CreateObject("Someone");
    root.SetActive(false);
    root.GetNode().SetPosition(position);
    root.AddComponent<RigidBody>()->SetIsKinematic(true);
    root.AddComponent<BoxCollider>();
    auto* character = root.AddComponent<CharacterSetup>();
    character->renderers = &world().CreateObject("Renderers", &root);
    world().CreateObject("Hips", &root).SetTag("LowerBody");
    root.SetActive(true);
    Step();
    // Set after activation, which would otherwise reset it to 100. With 1 left, a single hit
    // starts the death.
    character->health = 1;
    return *character;
  }
};

TEST_F(CharacterDeathTest, APooledDeathPosesThePooledBodyAndKeepsTheCharacter) {
  SceneObject& pool = world().CreateObject("Pool");
  SceneObject& body = world().CreateObject("Body", &pool);
  SceneObject& bodyRenderers = world().CreateObject("Renderers", &body);
  body.SetActive(false);
  CharacterSetup& character = MakeBareCharacter({2, 0, 5});
  character.usePooling = true;
  character.ragdoll = "Pool/Body";
  // Raises the character's mesh object so that the pose copy can be seen: the pooled body's child
  // of the same name must end up at y = 0.8, with the root at height 0.
  character.Object().FindChild("Renderers")->GetNode().SetLocalPosition({0, 0.8f, 0});
  character.ApplyDamage(10, *character.Object().FindChild("Hips"), 0, {}, {});
  StepSeconds(character.ragdollWaitTime + 0.05f);
  EXPECT_FLOAT_EQ(body.GetNode().Position().x, 2);
  EXPECT_FLOAT_EQ(bodyRenderers.GetNode().Position().y, 0.8f) << "bone by bone, by name";
  EXPECT_FALSE(character.renderers->ActiveSelf());
  // Waits well past the time at which a character without pooling would be gone.
  StepSeconds(character.destroyTimer + 1);
  EXPECT_FALSE(character.Object().IsDestroyRequested()) << "a pooled character is never destroyed";
}

TEST_F(CharacterDeathTest, AnAdvancedRagdollIsTheCharacterItselfAndGoesAfterItsTimer) {
  CharacterSetup& character = MakeBareCharacter({});
  character.advancedRagdoll = true;
  character.destroyTimer = 2;
  const ObjectId id = character.Object().Id();
  character.ApplyDamage(10, *character.Object().FindChild("Hips"), 0, {}, {});
  StepSeconds(character.ragdollWaitTime + 0.05f);
  EXPECT_TRUE(character.renderers->ActiveSelf()) << "its meshes stay shown";
  // The character stays in the world as its own dead body, so its root box must stop colliding
  // while its rigid body stays kinematic.
  EXPECT_FALSE(character.GetComponent<BoxCollider>()->Enabled());
  EXPECT_TRUE(character.GetComponent<RigidBody>()->IsKinematic());
  // The timer of 2 s runs from the switch. With the 0.05 s already waited this makes 1.95 s, just
  // before the end; the next 0.3 s brings it to 2.25 s, just after.
  StepSeconds(1.9f);
  EXPECT_NE(world().FindObject(id), nullptr);
  StepSeconds(0.3f);
  EXPECT_EQ(world().FindObject(id), nullptr);
}

}  // namespace
}  // namespace crash::test
