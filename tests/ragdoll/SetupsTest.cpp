// The set-ups that act on characters: the mine's trigger, the referee's result objects, the gun's
// ray through the pointer and the keyboard steering's dead zone.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/CharacterMovement.h"
#include "ragdoll/MineLevelManager.h"
#include "ragdoll/MineScript.h"
#include "ragdoll/RagdollWorld.h"
#include "ragdoll/Shoot.h"

namespace crash::test {
namespace {

using SetupsTest = RagdollWorld;

// Exercises four separate set-ups, each through its public calls or through physics frames.
// MakeMine builds a trigger volume with a MineScript, and the mine test moves bodies into it and
// reads the Recorder that MakeCharacter puts on the character. The referee test calls Lose and Win
// on a manager with two hidden objects. The ray and walking tests compare the results of static
// functions with worked values and step no frames.
SceneObject& MakeMine(World& world, Vec3 position) {
  SceneObject& mine = world.CreateObject("Mine");
  mine.GetNode().SetPosition(position);
  auto* volume = mine.AddComponent<BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({0.8f, 0.4f, 0.8f});
  mine.AddComponent<MineScript>();
  return mine;
}

TEST_F(SetupsTest, AMineBlowsApartTheCharacterWhoseLimbTouchesItAndNothingElse) {
  // A body off the "Limb" layer walks through first: nothing happens.
  SceneObject& crate = world().CreateObject("Crate");
  // The crate sits inside the mine's volume from the start; being kinematic, it stays there
  // instead of falling.
  crate.GetNode().SetPosition({3, 0.2f, 0});
  crate.AddComponent<RigidBody>()->SetIsKinematic(true);
  crate.AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  MakeMine(world(), {3, 0.1f, 0});
  CharacterSetup& character = MakeCharacter();
  Step(3);
  EXPECT_TRUE(recorder->Heard.empty());

  // Moving the root carries the limb colliders into the mine, which lay 3 units away until now.
  character.GetNode().SetPosition({3, 0, 0});
  Step(3);
  ASSERT_FALSE(recorder->Heard.empty());
  // The explosion must be heard before any limb or death message that follows from it.
  EXPECT_EQ(recorder->Heard.front(), "Explosion");
  EXPECT_FALSE(character.renderers->ActiveSelf());
}

TEST_F(SetupsTest, ALossThenAWinShowBothResultObjects) {
  SceneObject& referee = world().CreateObject("LevelManager");
  auto* manager = referee.AddComponent<MineLevelManager>();
  manager->deadObj = &world().CreateObject("Lost", &referee);
  manager->winObj = &world().CreateObject("Won", &referee);
  // Both start hidden, so what shows at the end was switched on by the manager.
  manager->deadObj->SetActive(false);
  manager->winObj->SetActive(false);
  manager->Lose();
  StepSeconds(1);
  manager->Win();
  EXPECT_TRUE(manager->deadObj->ActiveSelf());
  EXPECT_TRUE(manager->winObj->ActiveSelf());
}

TEST_F(SetupsTest, TheGunsRayRunsThroughThePointer) {
  SceneObject& camera = world().CreateObject("Camera");
  camera.GetNode().SetPosition({0, 1.5f, -4});
  const float tanHalf = std::tan(30 * kDeg2Rad);
  struct Case {
    Vec2 Pointer;
    Vec3 Expected;  // before normalising
  };
  // The field of view of 60 degrees is vertical, so the top and bottom edges lie at tan 30 =
  // 0.577. The right edge is wider by the aspect ratio: 0.577 * 1280 / 720 = 1.026. Pointer y 0
  // gives a downward ray, so y counts from the bottom.
  const Case cases[] = {
      {{640, 360}, {0, 0, 1}},
      {{1280, 360}, {tanHalf * 1280 / 720, 0, 1}},
      {{640, 0}, {0, -tanHalf, 1}},
  };
  for (const Case& c : cases) {
    const Vec3 ray = Shoot::RayThroughPointer(camera.GetNode(), 60, c.Pointer, 1280, 720);
    const Vec3 expected = c.Expected.Normalized();
    EXPECT_NEAR(ray.x, expected.x, 1e-5f);
    EXPECT_NEAR(ray.y, expected.y, 1e-5f);
    EXPECT_NEAR(ray.z, expected.z, 1e-5f);
  }
}

TEST(CharacterMovementTest, EachAxisMustReachHalfWayToWalk) {
  struct Case {
    float H, V;
    bool Walks;
  };
  // Half way counts as reached, in either direction, and one axis is enough. The axes are not
  // combined: (-0.49, 0.49) has a length of about 0.69 and still does not walk.
  const Case cases[] = {{0.4f, 0.4f, false}, {0.5f, 0, true}, {0, -0.5f, true}, {-0.49f, 0.49f, false}, {-0.5f, 0, true}};
  for (const Case& c : cases) EXPECT_EQ(CharacterMovement::Walks(c.H, c.V), c.Walks) << c.H << ", " << c.V;
}

}  // namespace
}  // namespace crash::test
