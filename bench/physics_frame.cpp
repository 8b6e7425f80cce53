// The cost of a whole frame (World::Frame: engine plus physics) in a busy physics scene, next to
// the physics engine's own step inside the same frames. The scene: a ground, 200 dynamic bodies
// (boxes and spheres) dropped in a heap, 60 triggers among them, 80 static obstacles and plain
// scene objects with a small per-frame component, 500 objects in all. Every frame kicks a few
// bodies up again, so the heap never goes fully to sleep, as in a ride; a second run leaves it
// asleep, where the step is cheap and the engine's fixed costs show most.
//
// Each frame is one fixed step (0.02 s). Counters: simulation_us is the physics engine's step,
// engine_us the rest of the frame (sync, pose write-back, contact reports, every component's
// updates), engine_share the rest as a fraction of the step (the goal is at most 0.30).
//
// Run: build/bench/bench_physics_frame

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace crash {
namespace {

constexpr int kBodies = 200;
constexpr int kTriggers = 60;
constexpr int kObstacles = 80;
constexpr int kTotalObjects = 500;

/// Counts what a hazard or checkpoint would react to.
struct TriggerCounter : Component {
  int Events = 0;
  void OnTriggerEnter(Collider&) override { ++Events; }
  void OnTriggerStay(Collider&) override { ++Events; }
  void OnTriggerExit(Collider&) override { ++Events; }
};

/// A body that listens to its collisions, as a vehicle does.
struct ImpactCounter : Component {
  float Strongest = 0;
  void OnCollisionEnter(const Collision& c) override { Strongest = std::max(Strongest, c.RelativeVelocity.Length()); }
  void OnCollisionStay(const Collision& c) override { Strongest = std::max(Strongest, c.Impulse.y); }
};

/// Per-frame work of an ordinary scene object.
struct Spinner : Component {
  void Update() override { GetNode().Rotate({0, 1, 0}); }
};

struct Scene {
  explicit Scene(int kicksPerFrame) : KicksPerFrame(kicksPerFrame), Physics(world.AddService(std::make_unique<PhysicsWorld>(world), 0)) {
    SceneObject& ground = world.CreateObject("Ground");
    ground.GetNode().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({120, 1, 120});
    for (int i = 0; i < kBodies; ++i) {
      SceneObject& o = world.CreateObject("Body");
      const int x = i % 10, z = (i / 10) % 10, y = i / 100;
      o.GetNode().SetPosition({static_cast<float>(x) * 1.5f - 7, 1.0f + static_cast<float>(y) * 1.5f + 0.1f * static_cast<float>(x),
                               static_cast<float>(z) * 1.5f - 7});
      if (i % 2) o.AddComponent<SphereCollider>()->SetRadius(0.5f);
      else o.AddComponent<BoxCollider>();
      Bodies.push_back(o.AddComponent<RigidBody>());
      if (i % 4 == 0) o.AddComponent<ImpactCounter>();
    }
    for (int i = 0; i < kTriggers; ++i) {
      SceneObject& o = world.CreateObject("Trigger");
      o.GetNode().SetPosition({static_cast<float>(i % 8) * 2 - 7, 0.5f, static_cast<float>(i / 8) * 2 - 7});
      auto* box = o.AddComponent<BoxCollider>();
      box->SetSize({1, 1, 1});
      box->SetIsTrigger(true);
      o.AddComponent<TriggerCounter>();
    }
    for (int i = 0; i < kObstacles; ++i) {
      SceneObject& o = world.CreateObject("Obstacle");
      o.GetNode().SetPosition({static_cast<float>(i % 20) * 3 - 30, 0.5f, (i < 40 ? -20.0f : 20.0f)});
      o.AddComponent<BoxCollider>();
    }
    while (world.ObjectCount() < static_cast<std::size_t>(kTotalObjects)) world.CreateObject("Prop").AddComponent<Spinner>();
    for (int i = 0; i < 300; ++i) Frame();  // let the heap land (and, without kicks, fall asleep)
  }

  /// Kicks a few bodies up (with 3 a frame, each body flies again about every 1.3 s).
  void Kick() {
    for (int k = 0; k < KicksPerFrame; ++k)
      Bodies[static_cast<std::size_t>((Frames * KicksPerFrame + k) * 7 % kBodies)]->AddForce({0, 4, 0}, ForceMode::VelocityChange);
    ++Frames;
  }

  void Frame() {
    Kick();
    world.Frame(0.02f);
  }

  int KicksPerFrame;
  World world;
  PhysicsWorld& Physics;
  std::vector<RigidBody*> Bodies;
  int Frames = 0;
};

// The argument is the number of bodies kicked per frame; 0 leaves the landed heap asleep.
void BM_WholeFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  double simulation = 0, total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.Frame();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulation += scene.Physics.LastSimulationSeconds();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["simulation_us"] = simulation / frames * 1e6;
  state.counters["engine_us"] = (total - simulation) / frames * 1e6;
  state.counters["engine_share"] = (total - simulation) / simulation;
  state.counters["pairs"] = static_cast<double>(scene.Physics.ActivePairCount());
}

/// The same scene stepped by the physics engine alone: no node updates, no reports.
void BM_SimulationOnly(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  btDiscreteDynamicsWorld& simulation = scene.Physics.BulletWorld();
  for (auto _ : state) {
    scene.Kick();
    simulation.stepSimulation(0.02f, 0, 0.02f);
  }
}

// A fixed number of frames, so every run sees the heap go through the same states; the test
// command's short pass (CRASHLINE_BENCH_SHORT set) only checks that the scene still builds and runs.
const int kFrames = std::getenv("CRASHLINE_BENCH_SHORT") ? 20 : 3000;
const int kRepetitions = std::getenv("CRASHLINE_BENCH_SHORT") ? 1 : 3;

BENCHMARK(BM_WholeFrame)->Arg(3)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(kRepetitions);
BENCHMARK(BM_SimulationOnly)->Arg(3)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(kRepetitions);

}  // namespace
}  // namespace crash

BENCHMARK_MAIN();
