// The same scene drawn through an OpenGL 3.3 core context and an OpenGL ES 3.0 one (both Mesa on
// SDL's offscreen driver) comes out nearly the same: the shaders compile in both flavours and
// nothing the renderer asks for is missing on ES.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlDialect.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/WindowDisplay.h"
#include "support/OffscreenWindow.h"

namespace crash {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

void AddShape(World& world, ProceduralShape shape, Vec3 position, Color color) {
  SceneObject& o = world.CreateObject("Shape");
  o.GetNode().SetPosition(position);
  o.AddComponent<ProceduralMesh>(std::move(shape));
  o.AddComponent<MeshRenderer>(color);
}

// Sky, fog, a sun with shadows, lit and shaded faces: every surface shader variant that a level uses.
Image DrawScene(GlDialect dialect) {
  std::string error;
  auto window = test::OpenOffscreenWindow(kWidth, kHeight, error, dialect);
  EXPECT_NE(window, nullptr) << error;
  if (!window) return {};
  EXPECT_EQ(CurrentGlDialect(), dialect);
  WindowDisplay display(std::move(window));
  World world;
  SceneObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetNode().SetPosition({0, 4, -12});
  camera.GetNode().LookAt({0, 1, 0});
  camera.AddComponent<Camera>();
  SceneObject& sun = world.CreateObject("Sun");
  sun.GetNode().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
  AddShape(world, ProceduralShape::Box({80, 1, 80}), {0, -0.5f, 0}, {0.30f, 0.55f, 0.25f});
  AddShape(world, ProceduralShape::Box({1.5f, 3, 1.5f}), {-2.5f, 1.5f, 0}, {0.85f, 0.15f, 0.10f});
  AddShape(world, ProceduralShape::Sphere(0.8f), {2.5f, 0.8f, 0}, {0.15f, 0.25f, 0.85f});
  display.Draw(world);
  std::optional<Image> image = display.Capture();
  display.Present();
  return image ? *image : Image{};
}

TEST(GlDialect, EsDrawsTheSceneAsDesktopGlDoes) {
  const Image desktop = DrawScene(GlDialect::Desktop);
  const Image es = DrawScene(GlDialect::Es);
  ASSERT_EQ(desktop.Rgba.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
  ASSERT_EQ(es.Rgba.size(), desktop.Rgba.size());
  long total = 0;
  int far = 0;
  for (std::size_t i = 0; i < es.Rgba.size(); ++i) {
    const int d = std::abs(es.Rgba[i] - desktop.Rgba[i]);
    total += d;
    if (d > 24) ++far;
  }
  EXPECT_LT(static_cast<double>(total) / es.Rgba.size(), 1.0) << "mean difference per channel";
  EXPECT_LT(far, kWidth * kHeight / 200) << "channels more than 24 apart";
  // Not two blank frames: the crate's red and the ground's green are there.
  const std::uint8_t* crate = es.Pixel(kWidth / 2 - 45, kHeight / 2);
  EXPECT_GT(crate[0], crate[1] + 40);
  const std::uint8_t* ground = es.Pixel(kWidth / 2, kHeight - 5);
  EXPECT_GT(ground[1], ground[0]);
}

}  // namespace
}  // namespace crash
