// Draws small scenes through the real window and renderer on SDL's offscreen driver (Mesa, no
// display) and checks what lands on screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/WindowDisplay.h"
#include "support/OffscreenScene.h"

namespace crash {
namespace {

using test::OffscreenScene;
using test::Rgb;

class RendererTest : public OffscreenScene {};

TEST_F(RendererTest, GroundSkyAndObjectsLandWhereTheCameraSeesThem) {
  Camera& camera = AddCamera({0, 3, -10}, {0, 1, 0});
  AddSun();
  AddShape("Ground", ProceduralShape::Box({60, 1, 60}), {0, -0.5f, 0}, {0.30f, 0.55f, 0.25f});
  AddShape("Crate", ProceduralShape::Box({1.5f, 1.5f, 1.5f}), {-2.5f, 0.75f, 0}, {0.85f, 0.15f, 0.10f});
  AddShape("Ball", ProceduralShape::Sphere(0.8f), {2.5f, 0.8f, 0}, {0.15f, 0.25f, 0.85f});

  const Image image = Draw();
  // These stop the test on a wrong size, before the probes below read pixels by position.
  ASSERT_EQ(image.Width, kWidth);
  ASSERT_EQ(image.Height, kHeight);

  const Rgb sky = AtPixel(image, kWidth / 2, 2);
  EXPECT_GT(sky.B, sky.R) << "the top of the frame is blue sky";
  const Rgb ground = At(image, camera, {0, 0, -5});
  EXPECT_GT(ground.G, ground.R);
  EXPECT_GT(ground.G, ground.B);
  // The centre of the side facing the camera: the crate is 1.5 deep around z = 0, so that side
  // lies at z = -0.75. The ball's probe at z = -0.8 is chosen the same way from its radius.
  const Rgb crate = At(image, camera, {-2.5f, 0.75f, -0.75f});
  EXPECT_GT(crate.R, crate.G + 60);
  EXPECT_GT(crate.R, crate.B + 60);
  const Rgb ball = At(image, camera, {2.5f, 0.8f, -0.8f});
  EXPECT_GT(ball.B, ball.R + 60);
  EXPECT_GT(ball.B, ball.G + 40);
  // Guards against a miss: sky showing where the ball should be would also be blue.
  EXPECT_NE(ball.B, sky.B);

  std::set<int> colours;
  // Packs red, green and blue into one integer per pixel and leaves alpha out, so the set counts
  // distinct visible colours.
  for (std::size_t i = 0; i < image.Rgba.size(); i += 4) colours.insert(image.Rgba[i] << 16 | image.Rgba[i + 1] << 8 | image.Rgba[i + 2]);
  EXPECT_GT(colours.size(), 50u) << "gradients, shading and fog give many colours";
}

TEST_F(RendererTest, OutwardFacesAreDrawnAndInwardOnesCulled) {
  // From inside a closed box every face points away from the camera, so only sky shows; from
  // outside the box covers the middle of the screen.
  Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
  // Both sky colours are pure blue, so red in the middle of the screen can come only from the box.
  camera.BackgroundColor = camera.SkyColor = {0, 0, 1, 1};
  SceneObject& box = AddShape("Room", ProceduralShape::Box({4, 4, 4}), {0, 0, 0}, {1, 0, 0});
  EXPECT_LT(AtPixel(Draw(), kWidth / 2, kHeight / 2).R, 40);

  // The box now spans z = 6 to 10, in front of the camera, which sees its near side from outside.
  box.GetNode().SetPosition({0, 0, 8});
  EXPECT_GT(AtPixel(Draw(), kWidth / 2, kHeight / 2).R, 100);
}

TEST_F(RendererTest, FacesTowardsTheSunAreBrighter) {
  Camera& camera = AddCamera({0, 4, -6}, {0, 0, 0});
  SceneObject& sun = world.CreateObject("Sun");
  sun.GetNode().LookAt({1, -1, 0});  // shining along +X and down: the -X side of the crate is lit
  sun.AddComponent<Light>();
  AddShape("Crate", ProceduralShape::Box({2, 2, 2}), {0, 0, 0}, {0.7f, 0.7f, 0.7f});
  const Image image = Draw();
  // The sun shines along (1, -1, 0), so the top face meets it at a cosine of about 0.71, while the
  // front face, looking along -Z, gets 0 and keeps only ambient light.
  const Rgb top = At(image, camera, {0, 1, 0});
  const Rgb front = At(image, camera, {0, 0, -1});  // facing the camera, edge-on to the sun
  EXPECT_GT(top.R, front.R + 20);
}

TEST_F(RendererTest, ShadowsFallWhereTheSunIsBlocked) {
  Camera& camera = AddCamera({0, 2, -10}, {0, 0, 0});
  SceneObject& sun = world.CreateObject("Sun");
  // A pitch of 90 degrees turns the forward axis from +Z to straight down.
  sun.GetNode().SetEulerAngles({90, 0, 0});  // straight down
  sun.AddComponent<Light>();
  AddShape("Ground", ProceduralShape::Box({40, 1, 40}), {0, -0.5f, 0}, {0.8f, 0.8f, 0.8f});
  // With the light vertical, the shadow lies directly below and covers x and z from -1 to 1. The
  // origin is inside it and x = 4 well outside, and the camera at height 2 looks in under the
  // roof.
  AddShape("Roof", ProceduralShape::Box({2, 0.5f, 2}), {0, 4, 0}, {0.8f, 0.8f, 0.8f});
  const Image image = Draw();
  const Rgb shaded = At(image, camera, {0, 0, 0});
  const Rgb lit = At(image, camera, {4, 0, 0});
  EXPECT_GT(lit.R, shaded.R + 40);
}

TEST_F(RendererTest, SharedMeshesUploadOnceAndGoWithTheirLastUser) {
  AddCamera({0, 2, -8}, {0, 0, 0});
  SceneObject& a = AddShape("A", ProceduralShape::Box({1, 1, 1}), {-1, 0, 0}, {1, 1, 1});
  SceneObject& b = AddShape("B", ProceduralShape::Box({1, 1, 1}), {1, 0, 0}, {1, 1, 1});
  Draw();
  // The two boxes have equal shapes and so share one mesh, which takes a single cache entry.
  EXPECT_EQ(display->GetRenderer().CachedMeshCount(), 1u);
  EXPECT_EQ(display->GetRenderer().LastStats().Triangles, 24u);  // two boxes of 12

  world.Destroy(a);
  world.Destroy(b);
  // Destroy takes effect at the end of a frame, so a frame has to run before the renderer can find
  // the mesh unused at the next draw.
  world.Frame(0);
  Draw();
  EXPECT_EQ(display->GetRenderer().CachedMeshCount(), 0u);
}

TEST_F(RendererTest, FacetedMeshesAreDrawnWithFaceNormals) {
  Camera& camera = AddCamera({0, 0, -6}, {0, 0, 0});
  AddSun();
  ProceduralShape shape = ProceduralShape::Sphere(1.5f);
  shape.Segments = 8;
  shape.Faceted = true;
  AddShape("Rock", shape, {}, {0.6f, 0.6f, 0.6f});
  const Image image = Draw();
  EXPECT_EQ(display->GetRenderer().LastStats().Triangles, ProceduralMesh::Build(shape)->TriangleCount());
  // Flat faces cut inside the true sphere, so the probe sits at 1.45, just under the radius of
  // 1.5.
  const Rgb front = At(image, camera, {0, 0, -1.45f});
  EXPECT_GT(front.R, 60) << "lit grey, not a black hole from missing normals";
  // The material is neutral grey, so red and blue may differ only by the tint of the light.
  EXPECT_NEAR(front.R, front.B, 20);
}

TEST_F(RendererTest, HiddenObjectsAreNotDrawn) {
  AddCamera({0, 2, -8}, {0, 0, 0});
  SceneObject& inactive = AddShape("Off", ProceduralShape::Box({1, 1, 1}), {-1, 0, 0}, {1, 1, 1});
  SceneObject& disabled = AddShape("Hidden", ProceduralShape::Box({1, 1, 1}), {1, 0, 0}, {1, 1, 1});
  // Two separate ways to hide something: the whole object is switched off, or only its renderer.
  inactive.SetActive(false);
  disabled.GetComponent<MeshRenderer>()->SetEnabled(false);
  Draw();
  // The triangle count covers scene meshes alone: it is 0 here although the sky and the sun still
  // take two draw calls.
  EXPECT_EQ(display->GetRenderer().LastStats().Triangles, 0u);
  EXPECT_EQ(display->GetRenderer().LastStats().ShadowDrawCalls, 0) << "no shadows either";
  EXPECT_EQ(display->GetRenderer().LastStats().DrawCalls, 2) << "the sky and the sun only";
}

TEST_F(RendererTest, WithoutACameraTheFrameIsGreyAndSaysWhy) {
  // Created before the frame is drawn, because the warning is logged during Draw.
  LogCapture log;
  AddShape("Crate", ProceduralShape::Box({1, 1, 1}), {}, {1, 0, 0});
  const Image image = Draw();
  const Rgb centre = AtPixel(image, kWidth / 2, kHeight / 2);
  // Equal channels mean grey; the red crate would break this if it were drawn without a camera.
  EXPECT_EQ(centre.R, centre.G);
  EXPECT_EQ(centre.G, centre.B);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no enabled camera"));
}

}  // namespace
}  // namespace crash
