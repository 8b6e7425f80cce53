/*
 * Checks how a camera maps world points to the viewport, where its clip planes fall in depth, and
 * which camera Main picks. The fixture puts cameras into one World, and gtest builds a fresh
 * fixture for each test, so Main chooses only among the cameras that the test itself added.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace crash {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Camera& AddCamera(const std::string& name, Vec3 position, Vec3 euler = {}) {
    SceneObject& o = world.CreateObject(name);
    o.GetNode().SetPosition(position);
    o.GetNode().SetEulerAngles(euler);
    return *o.AddComponent<Camera>();
  }
  World world;
};

// The engine's +X right, +Y up, +Z forward must come out as right, up and into the screen.
TEST_F(CameraTest, ViewportPointsFollowTheEngineAxes) {
  Camera& camera = AddCamera("Camera", {0, 1, -10});
  const float aspect = 16.0f / 9.0f;
  const Vec3 ahead = camera.WorldToViewportPoint({0, 1, 0}, aspect);
  EXPECT_NEAR(ahead.x, 0.5f, 1e-4);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-4);
  EXPECT_NEAR(ahead.z, 10, 1e-4);
  EXPECT_GT(camera.WorldToViewportPoint({2, 1, 0}, aspect).x, 0.5f);
  EXPECT_GT(camera.WorldToViewportPoint({0, 3, 0}, aspect).y, 0.5f);
  // The point lies 10 behind the camera. The z result is the signed distance along the view
  // direction, so it must come out negative here.
  EXPECT_LT(camera.WorldToViewportPoint({0, 1, -20}, aspect).z, 0);
}

TEST_F(CameraTest, TurnedCameraSeesWhatItsForwardPointsAt) {
  // Turned 90 degrees about Y, the camera looks along world +X; world -Z is then on its right.
  Camera& camera = AddCamera("Camera", {0, 0, 0}, {0, 90, 0});
  const Vec3 ahead = camera.WorldToViewportPoint({5, 0, 0}, 1);
  EXPECT_NEAR(ahead.x, 0.5f, 1e-4);
  EXPECT_NEAR(ahead.z, 5, 1e-4);
  EXPECT_GT(camera.WorldToViewportPoint({5, 0, -1}, 1).x, 0.5f);
}

TEST_F(CameraTest, NearAndFarPlanesBoundTheDepthRange) {
  Camera& camera = AddCamera("Camera", {0, 0, 0});
  camera.NearClipPlane = 0.5f;
  camera.FarClipPlane = 100;
  // Dividing by w turns clip space into normalised depth, which must run from -1 at the near plane
  // to 1 at the far plane.
  auto ndcDepth = [&](float distance) {
    const Vec4 clip = camera.ProjectionMatrix(1) * (camera.ViewMatrix() * Vec4({0, 0, distance}, 1));
    return clip.z / clip.w;
  };
  EXPECT_NEAR(ndcDepth(0.5f), -1, 1e-4);
  EXPECT_NEAR(ndcDepth(100), 1, 1e-3);
}

TEST_F(CameraTest, MainCameraPrefersTheTagThenTheLowestDepth) {
  Camera& back = AddCamera("Back", {});
  back.Depth = 5;
  Camera& front = AddCamera("Front", {});
  front.Depth = -1;
  EXPECT_EQ(Camera::Main(world), &front);

  Camera& tagged = AddCamera("Tagged", {});
  tagged.Object().SetTag("MainCamera");
  // Depth 10 is the highest of the three, so only the tag can make this camera win.
  tagged.Depth = 10;
  EXPECT_EQ(Camera::Main(world), &tagged);

  // Each step takes out the current winner, by its component or by its object, to show who comes
  // next: front at -1, then back at 5, then null.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), &front);
  front.Object().SetActive(false);
  EXPECT_EQ(Camera::Main(world), &back);
  back.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace crash
