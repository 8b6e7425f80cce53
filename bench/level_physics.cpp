// One physics frame of the game scene with a dense level open, next to the physics engine's own
// step on the same simulation. Level 6 holds the most colliders (its minefield: a trigger per mine
// and per armed part), level 8 the most kinds (mines, turning gears and saws, cannon zones).
// A stand-in vehicle body rides the course's centre line, so contacts and trigger pairs change as
// in a ride; it is tagged so the hazards let it pass.
//
//   BM_GameFrame      World::Frame of one fixed step: components, the physics step with its
//                     contact and trigger pass, routines, late update (no rendering)
//   BM_PhysicsStep    PhysicsWorld::FixedStep alone: pending changes, simulation, poses, contacts
//   BM_EngineStep     the physics engine's simulation step alone on the same world
// Argument: the level number.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComposition.h"
#include "data/PlayerData.h"
#include "flow/BuiltinDataComponent.h"
#include "flow/GameEntry.h"
#include "levels/CheckPoint.h"
#include "levels/Level.h"
#include "levels/LevelController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace crash {
namespace {

/// Holds a horizontal speed along the route, back to the start after the last point.
class RouteRider : public Component {
 public:
  std::vector<Vec3> Route;
  std::size_t Next = 1;

  void FixedUpdate() override {
    auto* body = GetComponent<RigidBody>();
    const Vec3 at = GetNode().Position();
    while (Next < Route.size()) {
      const Vec3 along = Route[Next] - Route[Next - 1];
      if (Dot(Vec3{Route[Next].x - at.x, 0, Route[Next].z - at.z}, Vec3{along.x, 0, along.z}) > 0) break;
      ++Next;
    }
    if (Next >= Route.size()) {
      Next = 1;
      body->SetPosition(Route.front() + Vec3::Up());
      body->SetVelocity(Vec3::Zero());
      return;
    }
    const Vec3 way = Vec3{Route[Next].x - at.x, 0, Route[Next].z - at.z}.Normalized() * 12.0f;
    body->SetVelocity({way.x, body->Velocity().y, way.z});
  }
};

/// The game scene in a world with the game's services, one level open and the rider on its way.
class LevelScene {
 public:
  explicit LevelScene(int level) : m_Save(std::filesystem::temp_directory_path() / "crashline-bench-levels") {
    RegisterGameComponents();
    FrameworkSettings settings;
    settings.AssetsRoot = CRASHLINE_ASSETS_DIR;
    settings.SaveDirectory = m_Save;
    m_Framework = std::make_unique<FrameworkRoot>(World, std::move(settings));
    SceneObject& root = World.CreateObjectInScene("Game", World.PersistentScene());
    GameEntry::InitBuiltinComponents(*m_Framework);
    GameEntry::InitCustomComponents(*root.AddComponent<BuiltinDataComponent>(), nullptr);
    AddGameServices(World, CRASHLINE_ASSETS_DIR);
    Physics = PhysicsWorld::Of(World);

    Scene& scene = World.CreateScene("Game", 4);
    World.SetActiveScene(scene);
    Ok = m_Framework->Loader().LoadScene("Assets/GameMain/Scenes/Game.scene", World, scene).Ok();
    if (!Ok) return;
    Random::InitState(7);
    PlayerData::Instance().CurrentLevel = level;
    LevelController::Instance()->Open();
    Level* open = Level::Instance();
    std::vector<Vec3> route;
    for (SceneObject* p : open->Object().FindChild("Route")->Children()) route.push_back(p->GetNode().Position());

    SceneObject& rider = World.CreateObject("Stand-in");
    rider.SetTag("Untagged");
    rider.GetNode().SetPosition(route.front() + Vec3::Up());
    rider.AddComponent<RigidBody>()->SetMass(100);
    rider.AddComponent<SphereCollider>()->SetRadius(0.5f);
    rider.AddComponent<RouteRider>()->Route = route;
    for (int i = 0; i < 100; ++i) World.Frame(Time::kFixedDeltaTime);  // under way, every part awake
  }

  ~LevelScene() {
    m_Framework->Shutdown();
    GameEntry::Clear();
    std::filesystem::remove_all(m_Save);
  }

  crash::World World;
  PhysicsWorld* Physics = nullptr;
  bool Ok = false;

 private:
  std::filesystem::path m_Save;
  std::unique_ptr<FrameworkRoot> m_Framework;
};

void Report(benchmark::State& state, LevelScene& scene) {
  state.counters["active pairs"] = static_cast<double>(scene.Physics->ActivePairCount());
  state.counters["collision objects"] = scene.Physics->BulletWorld().getNumCollisionObjects();
}

void BM_GameFrame(benchmark::State& state) {
  LevelScene scene(static_cast<int>(state.range(0)));
  if (!scene.Ok) return state.SkipWithError("the game scene did not load");
  for (auto _ : state) scene.World.Frame(Time::kFixedDeltaTime);
  Report(state, scene);
}

void BM_PhysicsStep(benchmark::State& state) {
  LevelScene scene(static_cast<int>(state.range(0)));
  if (!scene.Ok) return state.SkipWithError("the game scene did not load");
  for (auto _ : state) scene.Physics->FixedStep(Time::kFixedDeltaTime);
  Report(state, scene);
}

void BM_EngineStep(benchmark::State& state) {
  LevelScene scene(static_cast<int>(state.range(0)));
  if (!scene.Ok) return state.SkipWithError("the game scene did not load");
  btDiscreteDynamicsWorld& engine = scene.Physics->BulletWorld();
  scene.Physics->SyncNow();
  for (auto _ : state) engine.stepSimulation(Time::kFixedDeltaTime, 0);
  Report(state, scene);
}

BENCHMARK(BM_GameFrame)->Arg(6)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep)->Arg(6)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Arg(6)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crash

BENCHMARK_MAIN();
