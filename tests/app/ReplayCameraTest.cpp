// The replay's orbit camera draws from a point circling the ride camera's target and puts the
// game's camera back before anything else runs; switched off, the ride camera draws as it is.

#include <gtest/gtest.h>

#include "app/ReplayCamera.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/kits/FollowCamera.h"
#include "platform/render/Camera.h"

namespace crash {
namespace {

// The vehicle stands at (10, 0, 5) and the camera starts behind and above it. `world` is declared
// first because the initialisers of the two references create their objects in it.
struct Rig {
  World world;
  SceneObject& vehicle = world.CreateObject("Vehicle");
  SceneObject& camera = world.CreateObject("Camera");
  Rig() {
    vehicle.GetNode().SetPosition({10, 0, 5});
    camera.GetNode().SetPosition({10, 3, -1});
    camera.AddComponent<Camera>();
    // The orbit circles this target, which is why the tests pass the vehicle's position to
    // OrbitPoint.
    camera.AddComponent<FollowCamera>()->SetTarget(&vehicle);
  }
};

TEST(ReplayCamera, OrbitingItDrawsFromTheCircleRoundTheVehicleAndPutsTheCameraBack) {
  Rig rig;
  ReplayCamera orbit;
  orbit.Toggle();
  Vec3 drawnFrom, drawnLooking;
  // The moved camera can be seen only from inside the callback, since DrawFrom restores it before
  // returning.
  orbit.DrawFrom(rig.world, [&] {
    drawnFrom = rig.camera.GetNode().Position();
    drawnLooking = rig.camera.GetNode().Forward();
  });
  const Vec3 expected = orbit.OrbitPoint({10, 0, 5});
  EXPECT_NEAR((drawnFrom - expected).Length(), 0, 1e-4f);
  EXPECT_NEAR((expected - Vec3{10, 0, 5}).Length(), ReplayCamera::kDistance, 1e-3f);
  // Unit vectors have a dot product of 1 only when they point the same way.
  EXPECT_NEAR(Dot(drawnLooking, (Vec3{10, 0, 5} - expected).Normalized()), 1, 1e-4f) << "looking at the vehicle";
  EXPECT_EQ(rig.camera.GetNode().Position(), (Vec3{10, 3, -1})) << "the game's camera is where the game left it";

  orbit.Toggle();
  orbit.DrawFrom(rig.world, [&] { drawnFrom = rig.camera.GetNode().Position(); });
  EXPECT_EQ(drawnFrom, (Vec3{10, 3, -1}));
}

TEST(ReplayCamera, ADragTurnsTheOrbitOnlyWhileOrbitingAndHeld) {
  ReplayCamera orbit;
  Input hands;
  // Steer runs after the press, the move and the release, so it sees the drag start, travel and
  // end. Without the last call the next drag's jump to `from` could count as movement.
  const auto drag = [&](Vec2 from, Vec2 to) {
    hands.BeginFrame();
    hands.MovePointer(from);
    hands.PressPointer(0);
    orbit.Steer(hands);
    hands.BeginFrame();
    hands.MovePointer(to);
    orbit.Steer(hands);
    hands.ReleasePointer(0);
    orbit.Steer(hands);
  };
  drag({100, 100}, {200, 100});
  EXPECT_EQ(orbit.Yaw(), 0) << "the ride camera ignores drags";
  orbit.Toggle();
  const float pitch = orbit.Pitch();
  // The pointer goes 100 pixels right and 20 down in y, and the smaller y raises the pitch.
  drag({100, 100}, {200, 80});
  EXPECT_NEAR(orbit.Yaw(), 100 * ReplayCamera::kDegreesPerPixel, 1e-4f);
  EXPECT_NEAR(orbit.Pitch(), pitch + 20 * ReplayCamera::kDegreesPerPixel, 1e-4f);
  drag({0, 0}, {0, 100000});
  EXPECT_EQ(orbit.Pitch(), ReplayCamera::kLowestPitch) << "never under the ground";
}

}  // namespace
}  // namespace crash
