// The crash on the vehicles as they ship (Entities/*.tmpl), not on stand-ins: the rider on each
// template carries what the blade's cut needs, and a mine blows each vehicle away.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "levels/GenerateSaticMesh.h"
#include "levels/LevelParts.h"
#include "levels/Mine.h"
#include "levels/Slicer.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Random.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/SceneFileBuilder.h"
#include "platform/kits/MeshChecks.h"
#include "platform/physics/BoxCollider.h"
#include "scene/GameSceneWorld.h"

namespace crash::test {
namespace {

bool Below(const SceneObject& object, const SceneObject& ancestor) {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

/// The vehicles whose riders a hazard cuts.
const char* const kCutVehicles[] = {"MyBike", "MyMotorBike", "MyCar"};
// The two-wheelers are held to the throw-over figures; the car's mine hit is ridden end to end
// in tests/e2e/CrashTest.cpp.
const char* const kBlownVehicles[] = {"MyBike", "MyMotorBike"};

class ShippedVehicleCrashTest : public GameSceneWorld, public ::testing::WithParamInterface<const char*> {
 protected:
  ShippedVehicleCrashTest() {
    world().CreateObject("Entity Group - MyBike");
    SceneObject& ground = world().CreateObject("Ground");
    ground.SetTag("Ground");
    ground.GetNode().SetPosition(kPlace + Vec3{0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({200, 1, 200});
  }

  /// The shipped template, standing on the ground at `at` facing -Z as a course does, settled.
  SceneObject& Vehicle(Vec3 at) {
    SceneFileResult result = services.Framework->Loader().LoadTemplate(std::string("Entities/") + GetParam() + ".tmpl");
    for (const std::string& e : result.Errors) ADD_FAILURE() << e;
    EXPECT_TRUE(result);
    SceneObject& vehicle = BuildTemplateInstance(*result.Definition, world(), nullptr);
    vehicle.GetNode().SetPosition(at + Vec3{0, 0.45f, 0});
    vehicle.GetNode().SetEulerAngles({0, 180, 0});
    Step(40);
    return vehicle;
  }

  void Hit() { bus().FireNow(this, ReferencePool::Acquire<EventBulletAttack>()); }

  // Far from the origin, as every level but the first.
  static constexpr Vec3 kPlace{4000, 0, -250};
};

TEST_P(ShippedVehicleCrashTest, ItsRiderIsBakedAndCutInTwoClosedHalvesWhereItRides) {
  SceneObject& vehicle = Vehicle(kPlace);
  SceneObject* rider = world().FindWithTag("Person");
  ASSERT_NE(rider, nullptr);
  ASSERT_TRUE(Below(*rider, vehicle)) << rider->Path();
  auto* bake = rider->GetComponent<GenerateSaticMesh>();
  ASSERT_NE(bake, nullptr) << "the rider tagged \"Person\" answers \"CreateStaticMesh\"";
  ASSERT_NE(bake->skinnedMesh, nullptr);
  EXPECT_TRUE(Below(bake->skinnedMesh->Object(), *rider)) << "its own model";

  SceneObject& blade = world().CreateObject("Slicer");
  blade.GetNode().SetPosition({0, 1.2f, 0});  // the scene's blade waits near the origin
  auto* slicer = blade.AddComponent<Slicer>();
  Step();
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    log.Clear();
    Hit();
    EXPECT_TRUE(log.Contains("Slicer: cut Rider into Upper_Hull and Lower_Hull"));
    SceneObject* upper = world().Find(Slicer::kUpperHullName);
    SceneObject* lower = world().Find(Slicer::kLowerHullName);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    for (SceneObject* half : {upper, lower}) EXPECT_EQ(ClosedMeshProblem(*half->GetComponent<MeshFilter>()->SharedMesh), "");
    EXPECT_LT(Distance(slicer->GetNode().Position(), vehicle.GetNode().Position()), 1.5f) << "cut where it rides";
    EXPECT_FALSE(rider->ActiveSelf());
    // The next ride: the halves cleared, the seat shows the rider again.
    world().Destroy(*upper);
    world().Destroy(*lower);
    vehicle.SetActive(false);
    vehicle.SetActive(true);
    Step();
    ASSERT_TRUE(rider->ActiveInHierarchy()) << "seated again for the next ride";
  }
}

class ShippedVehicleMineTest : public ShippedVehicleCrashTest {};

TEST_P(ShippedVehicleMineTest, AMineBlowsItAwayAndOverWithinASecond) {
  Level& level = MakeLevel(world(), 6, {PointType::Start, PointType::End}, kPlace);
  SceneObject& mine = world().CreateObject("dilei", &level.Object());
  mine.GetNode().SetPosition(kPlace + Vec3{0, 0.05f, -1.6f});
  mine.GetNode().SetEulerAngles({-90, 0, 0});  // standing, as the levels' mines do
  for (std::uint32_t seed = 1;; ++seed) {  // a seed that keeps the mine
    Random::InitState(seed);
    if (Random::Range(0, 2) == 1) {
      Random::InitState(seed);
      break;
    }
  }
  level.Object().SetActive(true);
  SceneObject& vehicle = Vehicle(kPlace);
  ASSERT_TRUE(mine.ActiveSelf());
  auto* body = vehicle.GetComponent<RigidBody>();
  HitListener hits(bus());
  body->SetVelocity({0, 0, -4});  // rolling onto it
  int steps = 0;
  while (hits.Count() == 0 && steps++ < 100) Step();
  ASSERT_EQ(hits.Count(), 1);
  const Vec3 at = vehicle.GetNode().Position();
  float lowestUp = 1, farthest = 0;
  for (int i = 0; i < 50; ++i) {
    Step();
    lowestUp = std::min(lowestUp, vehicle.GetNode().Up().y);
    farthest = std::max(farthest, Distance(vehicle.GetNode().Position(), at));
  }
  EXPECT_GE(farthest, 3.0f) << "blown away, not nudged";
  EXPECT_LT(lowestUp, 0.0f) << "turned over";
  Step(200);
  EXPECT_LT(Distance(vehicle.GetNode().Position(), at), 25.0f) << "thrown, not sent sliding down the course";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, ShippedVehicleCrashTest, ::testing::ValuesIn(kCutVehicles));
INSTANTIATE_TEST_SUITE_P(Vehicles, ShippedVehicleMineTest, ::testing::ValuesIn(kBlownVehicles));

}  // namespace
}  // namespace crash::test
