// A replacing body made to match its character: lost parts hidden, blood on the stump nearest the
// trunk, colliders of hidden parts off, the body gone after bodyStayTime, and a pooled body
// restored when the character comes back whole.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "ragdoll/RagdollLogic.h"
#include "ragdoll/RagdollWorld.h"

namespace crash::test {
namespace {

// Checks how a RagdollLogic body takes on the state of its character, using a bare CharacterSetup
// whose "off" flags the tests set by hand. The order matters: set the flags, build the body with
// MakeBody while it is inactive, adjust its options, then activate it, which is when the logic
// reads the flags. Shown and ColliderOn then look up parts by name under the body built last. The
// tests cover the choice of stump, an upper body used as its own ragdoll, removal after a delay
// and reuse from a pool.
class RagdollLogicTest : public RagdollWorld {
 protected:
  RagdollLogicTest() : parentObject(world().CreateObject("Character")) {
    parent = parentObject.AddComponent<CharacterSetup>();
  }

  /// A body with one part and one blood object per group of the right arm, the upper body, the
  /// lower body and extra 1; the parts carry a box collider each. Built inactive.
  RagdollLogic& MakeBody(bool pooled = false) {
    body = &world().CreateObject("Body");
    // Built inactive so that a test can still change options such as isUpperBody before the logic
    // first runs.
    body->SetActive(false);
    auto* logic = body->AddComponent<RagdollLogic>();
    logic->parent = parent;
    logic->usePooling = pooled;
    auto part = [&](const char* name) {
      SceneObject& object = world().CreateObject(name, body);
      object.AddComponent<BoxCollider>();
      return &object;
    };
    auto blood = [&](const char* name) {
      SceneObject& object = world().CreateObject(name, body);
      // Blood starts hidden, so a blood object found showing was switched on by the logic.
      object.SetActive(false);
      return &object;
    };
    // The hand is given no collider list here, unlike the other parts, so ColliderOn is asked
    // about the forearm and the upper arm instead.
    logic->rightHand = {part("Hand")};
    logic->rightForArm = {part("ForeArm")};
    // The collider list names the same object as the part list: hiding the part and disabling its
    // collider are separate effects on one object.
    logic->rightForArmColliders = logic->rightForArm;
    logic->rightUpperArm = {part("UpperArm")};
    logic->rightUpperArmColliders = logic->rightUpperArm;
    logic->upperBody = {part("Chest")};
    logic->upperBodyColliders = logic->upperBody;
    logic->lowerBody = {part("Hips")};
    logic->lowerBodyColliders = logic->lowerBody;
    logic->extra1 = {part("Hat")};
    logic->extra1Colliders = logic->extra1;
    logic->rightHandBlood = blood("HandBlood");
    logic->rightForArmBlood = blood("ForeArmBlood");
    logic->rightUpperBlood = blood("UpperBlood");
    logic->upperBodyBlood = blood("ChestBlood");
    logic->extra1Blood = blood("HatBlood");
    return *logic;
  }

  // The name must be one that MakeBody created, as the lookup result is used unchecked. ActiveSelf
  // is the part's own flag, whatever the state of the body above it.
  bool Shown(const char* name) const { return body->FindChild(name)->ActiveSelf(); }
  bool ColliderOn(const char* name) const { return body->FindChild(name)->GetComponent<Collider>()->Enabled(); }

  SceneObject& parentObject;
  CharacterSetup* parent = nullptr;
  SceneObject* body = nullptr;
};

TEST_F(RagdollLogicTest, OnlyTheStumpNearestTheTrunkBleeds) {
  struct Case {
    bool Hand, ForeArm, Upper;
    std::vector<const char*> Bleeding;
  };
  // With hand and forearm gone but the upper arm left, the wound is at the forearm, so its blood
  // alone shows. In the last case the hand's flag is unset: the hand stays visible and the upper
  // arm still does the bleeding.
  const Case cases[] = {
      {true, false, false, {"HandBlood"}},
      {true, true, false, {"ForeArmBlood"}},
      {true, true, true, {"UpperBlood"}},
      {false, true, true, {"UpperBlood"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Hand) + std::to_string(c.ForeArm) + std::to_string(c.Upper));
    parent->rightHandOff = c.Hand;
    parent->rightForArmOff = c.ForeArm;
    parent->rightUpperOff = c.Upper;
    MakeBody();
    body->SetActive(true);
    Step();
    EXPECT_EQ(Shown("Hand"), !c.Hand);
    EXPECT_EQ(Shown("ForeArm"), !c.ForeArm);
    EXPECT_EQ(Shown("UpperArm"), !c.Upper);
    EXPECT_EQ(ColliderOn("ForeArm"), !c.ForeArm);
    for (const char* blood : {"HandBlood", "ForeArmBlood", "UpperBlood"}) {
      // The names are compared as strings, since comparing the char pointers would test addresses
      // and not text.
      const bool expected = std::find_if(c.Bleeding.begin(), c.Bleeding.end(),
                                         [&](const char* b) { return std::string(b) == blood; }) != c.Bleeding.end();
      EXPECT_EQ(Shown(blood), expected) << blood;
    }
    // The body is removed and a frame run before the next case, so that each combination of flags
    // meets a fresh body.
    world().Destroy(*body);
    Step();
  }
}

TEST_F(RagdollLogicTest, ASeveredUpperBodyKeepsItsTrunkAndNeverSwitchesLimbColliders) {
  parent->upperBodyOff = true;
  parent->rightUpperOff = true;
  RagdollLogic& logic = MakeBody();
  // This option keeps the chest showing although upperBodyOff is set. The missing arm is still
  // hidden, but its collider stays enabled.
  logic.isUpperBody = true;
  body->SetActive(true);
  Step();
  EXPECT_TRUE(Shown("Chest"));
  EXPECT_FALSE(Shown("ChestBlood"));
  EXPECT_FALSE(Shown("UpperArm"));
  EXPECT_TRUE(ColliderOn("UpperArm")) << "the upper body's own limb colliders are left alone";
}

TEST_F(RagdollLogicTest, ClonesGoAfterBodyStayTimeUnlessTheCharacterKeepsThem) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy);
    parent->destroyRagdolls = destroy;
    parent->bodyStayTime = 1;
    parent->headOff = true;
    RagdollLogic& logic = MakeBody();
    logic.isSoloMesh = true;
    // The id is kept because the body pointer can't be used once the object is destroyed; looking
    // up the id then gives null.
    const ObjectId id = body->Id();
    body->SetActive(true);
    Step();
    EXPECT_TRUE(Shown("Hand")) << "a solo mesh hides nothing";
    // 0.9 s falls short of the stay time of 1 s, and the further 0.2 s takes it past.
    StepSeconds(0.9f);
    EXPECT_NE(world().FindObject(id), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(world().FindObject(id) != nullptr, !destroy);
    // When the character keeps its ragdolls the body is still there, and the test removes it
    // before the next round.
    if (!destroy) world().Destroy(*body);
    Step();
  }
}

TEST_F(RagdollLogicTest, APooledBodyComesBackWholeExceptItsLowerBodyAndExtras) {
  parent->destroyRagdolls = false;
  parent->rightUpperOff = parent->lowerBodyOff = parent->extra1Off = parent->upperBodyOff = true;
  MakeBody(true);
  // No frame is stepped in this test: a pooled body is matched to its character within SetActive
  // itself.
  body->SetActive(true);
  EXPECT_FALSE(Shown("UpperArm"));
  EXPECT_TRUE(Shown("UpperBlood"));
  EXPECT_FALSE(Shown("Chest"));
  EXPECT_FALSE(Shown("Hips"));
  EXPECT_FALSE(Shown("Hat"));
  // Switching the body off and on again stands for a return to the pool and a second use, now with
  // a whole character.
  body->SetActive(false);
  parent->rightUpperOff = parent->lowerBodyOff = parent->extra1Off = parent->upperBodyOff = false;
  body->SetActive(true);
  EXPECT_TRUE(Shown("UpperArm"));
  EXPECT_TRUE(ColliderOn("UpperArm"));
  EXPECT_FALSE(Shown("UpperBlood"));
  EXPECT_TRUE(Shown("Chest"));
  EXPECT_FALSE(Shown("ChestBlood"));
  EXPECT_FALSE(Shown("Hips")) << "a lower body hidden once stays hidden";
  EXPECT_FALSE(Shown("Hat")) << "so does an extra";
}

}  // namespace
}  // namespace crash::test
