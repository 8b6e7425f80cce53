/*
 * Builds a small physics scene from procedural shapes and then lets it run. Start adds the physics
 * service first, then light, camera, stage and scenery, and last the bodies that move: six crates
 * above the ramp and a ball on the deck behind it. Shapes go through AddShape, which only draws
 * them; the caller adds a collider, and a rigid body as well, where a shape must take part in the
 * physics. Later crates come from the dropper on the camera.
 */
#include "app/Playground.h"

#include <cmath>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderComponents.h"

namespace crash {
namespace {

// The physics world steps before anything else that joins the frame.
constexpr int kPhysicsOrder = 0;

// The ramp runs down towards the camera along -Z; crates fall onto its upper half.
constexpr float kRampHeight = 3.4f;
constexpr float kRampLength = 7;
constexpr float kRampFoot = 0;  // z of the low edge
// z = 0 + 7 * 0.7 = 4.9, where the slope is about 2.4 high, so a crate released at 7 has room to
// fall.
constexpr Vec3 kDropPoint{0, 7, kRampFoot + kRampLength * 0.7f};

const Color kCrateColors[] = {{0.86f, 0.30f, 0.18f}, {0.96f, 0.72f, 0.20f}, {0.22f, 0.52f, 0.86f},
                              {0.92f, 0.92f, 0.88f}, {0.58f, 0.36f, 0.78f}, {0.28f, 0.72f, 0.56f}};

// `position` is the middle of the shape, so a shape that stands on the ground is given half its
// height as y.
SceneObject& AddShape(World& world, const std::string& name, ProceduralShape shape, Vec3 position, Color color) {
  SceneObject& o = world.CreateObject(name);
  o.GetNode().SetPosition(position);
  o.AddComponent<ProceduralMesh>(std::move(shape));
  o.AddComponent<MeshRenderer>(color);
  return o;
}

ProceduralShape Faceted(ProceduralShape shape, int segments) {
  shape.Segments = segments;
  shape.Faceted = true;
  return shape;
}

// `index` picks name, size and colour. Edges cycle through 0.8, 1.0 and 1.2, and the mass is the
// volume times 40, about 20, 40 and 69. Index 100 gives 100 % 3 = 1, so edge 1.0, and 100 % 6 = 4,
// the fifth colour.
void AddCrate(World& world, Vec3 position, Vec3 euler, int index) {
  const float edge = 0.8f + 0.2f * static_cast<float>(index % 3);
  SceneObject& crate = AddShape(world, "Crate" + std::to_string(index), ProceduralShape::Box({edge, edge, edge}), position,
                                kCrateColors[index % std::size(kCrateColors)]);
  crate.GetNode().SetEulerAngles(euler);
  crate.AddComponent<BoxCollider>()->SetFriction(0.45f);
  crate.AddComponent<RigidBody>()->SetMass(edge * edge * edge * 40);
}

// Space drops one more crate onto the ramp, from a slightly random spot.
class CrateDropper : public Component {
 public:
  void Update() override {
    if (!GetWorld().GetInput().GetKeyDown("Space")) return;
    // Added to the drop point, this gives x within 1.2 of the middle of a ramp that reaches 2 to
    // each side, and y from 7 to 8.5.
    const Vec3 jitter{Random::Range(-1.2f, 1.2f), Random::Range(0.0f, 1.5f), Random::Range(-0.8f, 0.8f)};
    const Vec3 spin{Random::Range(0.0f, 90.0f), Random::Range(0.0f, 90.0f), Random::Range(0.0f, 90.0f)};
    AddCrate(GetWorld(), kDropPoint + jitter, spin, m_Next++);
  }

 private:
  // Starts well above the 0 to 5 used by DropCrates, so the names of the two groups do not
  // collide.
  int m_Next = 100;
};

void AddSunAndCamera(World& world) {
  SceneObject& sun = world.CreateObject("Sun");
  sun.GetNode().SetEulerAngles({42, 290, 0});
  sun.AddComponent<Light>();

  SceneObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetNode().SetPosition({10, 5.5f, -8});
  // LookAt turns the camera from where it stands, so the position has to be set before it.
  camera.GetNode().LookAt({-0.5f, 1.6f, 3});
  camera.AddComponent<Camera>()->FieldOfView = 50;
  camera.AddComponent<CrateDropper>();
}

void AddStage(World& world) {
  // 1 thick with its middle at -0.5, which puts the top of the ground at y = 0.
  SceneObject& ground = AddShape(world, "Ground", ProceduralShape::Box({1000, 1, 1000}), {0, -0.5f, 0}, {0.40f, 0.62f, 0.28f});
  ground.AddComponent<BoxCollider>();
  SceneObject& track = AddShape(world, "Track", ProceduralShape::Box({4.6f, 0.04f, 70}), {0, 0.02f, -25}, {0.40f, 0.40f, 0.44f});
  track.AddComponent<BoxCollider>();
  // Kerbs have no collider, so bodies pass through them. Each is 0.3 wide around 2.45, from 2.3 to
  // 2.6, and so meets the edge of the 4.6 wide track.
  for (float x : {-2.45f, 2.45f}) {
    AddShape(world, "Kerb", ProceduralShape::Box({0.3f, 0.08f, 70}), {x, 0.04f, -25}, {0.95f, 0.95f, 0.93f});
  }

  SceneObject& ramp = AddShape(world, "Ramp", ProceduralShape::Wedge({4, kRampHeight, kRampLength}),
                               {0, kRampHeight / 2, kRampFoot + kRampLength / 2}, {0.95f, 0.55f, 0.20f});
  // A box would also fill the empty corner above the slope and hold the crates up there, so the
  // ramp collides by its mesh.
  ramp.AddComponent<MeshCollider>();
  SceneObject& deck = AddShape(world, "Deck", ProceduralShape::Box({4, kRampHeight, 3}),
                               {0, kRampHeight / 2, kRampFoot + kRampLength + 1.5f}, {0.82f, 0.44f, 0.18f});
  deck.AddComponent<BoxCollider>();
  for (float x : {-2.6f, 2.6f}) {
    SceneObject& post = AddShape(world, "Post", ProceduralShape::Cylinder(0.2f, 4.4f), {x, 2.2f, kRampFoot + kRampLength},
                                 {0.95f, 0.95f, 0.93f});
    post.AddComponent<BoxCollider>();
  }
}

// Trees and rocks around the stage, on a fixed spiral so every run shows the same place.
void AddScenery(World& world) {
  constexpr float kGoldenAngle = 2.39996f;  // radians
  for (int i = 0; i < 70; ++i) {
    const float angle = static_cast<float>(i) * kGoldenAngle;
    // The distance grows from 12 to 12 + 69 * 1.1 = 87.9. Nothing placed here gets a collider.
    const float distance = 12 + static_cast<float>(i) * 1.1f;
    const Vec3 at{std::cos(angle) * distance, 0, std::sin(angle) * distance + 4};
    if (std::fabs(at.x) < 6) continue;  // keep the track clear
    if (i % 3 == 0) {
      SceneObject& rock = AddShape(world, "Rock", Faceted(ProceduralShape::Sphere(1.2f), 7), at, {0.58f, 0.58f, 0.56f});
      rock.GetNode().SetLocalScale({1.4f, 0.7f, 1.1f});
      rock.GetNode().SetEulerAngles({0, static_cast<float>(i) * 37.0f, 0});
      continue;
    }
    // At size 1 the trunk reaches from 0 to 2 and the crown from 1.3 to 3.9, so the crown hides
    // the trunk's top; both scale together.
    const float size = 0.8f + 0.1f * static_cast<float>(i % 4);
    AddShape(world, "Trunk", ProceduralShape::Cylinder(0.22f * size, 2 * size), at + Vec3{0, size, 0}, {0.45f, 0.30f, 0.18f});
    AddShape(world, "Crown", Faceted(ProceduralShape::Sphere(1.3f * size), 7), at + Vec3{0, 2.6f * size, 0},
             i % 2 ? Color{0.22f, 0.50f, 0.22f} : Color{0.30f, 0.56f, 0.20f});
  }
}

void DropCrates(World& world) {
  // A loose stack, each crate turned a little so they tumble apart on the slope.
  for (int i = 0; i < 6; ++i) {
    const float x = static_cast<float>(i % 2) * 1.2f - 0.6f;
    // Crate 3, for example, starts at x = 0.6, y = 7 + 3.3 = 10.3 and z = 4.9 - 0.5 = 4.4.
    const Vec3 position = kDropPoint + Vec3{x, static_cast<float>(i) * 1.1f, static_cast<float>(i % 3) * 0.5f - 0.5f};
    AddCrate(world, position, {static_cast<float>(i) * 13.0f, static_cast<float>(i) * 29.0f, static_cast<float>(i) * 7.0f}, i);
  }
}

void RollBall(World& world) {
  SceneObject& ball = AddShape(world, "Ball", ProceduralShape::Sphere(0.55f), {1.1f, kRampHeight + 0.6f, kRampFoot + kRampLength + 2},
                               {0.92f, 0.16f, 0.20f});
  ball.GetComponent<MeshRenderer>()->Materials.front().Specular = 0.7f;
  ball.AddComponent<SphereCollider>();
  RigidBody* body = ball.AddComponent<RigidBody>();
  body->SetMass(15);
  // From z = 9 on the deck the ball heads along -Z to the ramp's top edge at z = 7.
  body->SetVelocity({0, 0, -2});
}

}  // namespace

void Playground::Start(World& world, const CommandLineOptions&) {
  RegisterRenderComponents();
  RegisterPhysicsComponents();
  world.AddService(std::make_unique<PhysicsWorld>(world), kPhysicsOrder);
  AddSunAndCamera(world);
  AddStage(world);
  AddScenery(world);
  DropCrates(world);
  RollBall(world);
  Log::Info("Playground ready: " + std::to_string(world.ObjectCount()) + " objects");
}

// Playground holds no state; the objects and the physics service belong to the world.
void Playground::Stop(World&) {}

}  // namespace crash
