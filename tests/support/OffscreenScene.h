#pragma once
// A small world drawn through the real window, renderer and GL on SDL's offscreen driver (Mesa,
// no display), for tests that check what lands on screen and what the renderer did.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/WindowDisplay.h"
#include "support/OffscreenWindow.h"

namespace crash::test {

struct Rgb {
  int R, G, B;
};

class OffscreenScene : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    std::string error;
    auto window = OpenOffscreenWindow(kWidth, kHeight, error);
    ASSERT_NE(window, nullptr) << error;
    display = std::make_unique<WindowDisplay>(std::move(window));
  }

  Camera& AddCamera(Vec3 position, Vec3 target) {
    SceneObject& o = world.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.GetNode().SetPosition(position);
    o.GetNode().LookAt(target);
    return *o.AddComponent<Camera>();
  }

  SceneObject& AddShape(const std::string& name, ProceduralShape shape, Vec3 position, Color color) {
    SceneObject& o = world.CreateObject(name);
    o.GetNode().SetPosition(position);
    o.AddComponent<ProceduralMesh>(std::move(shape));
    o.AddComponent<MeshRenderer>(color);
    return o;
  }

  SceneObject& AddSun(Vec3 euler = {50, -30, 0}) {
    SceneObject& o = world.CreateObject("Sun");
    o.GetNode().SetEulerAngles(euler);
    o.AddComponent<Light>();
    return o;
  }

  /// Draws one frame and returns it (without running the world's frame).
  Image Draw() {
    display->Draw(world);
    std::optional<Image> image = display->Capture();
    display->Present();
    return image ? *image : Image{};
  }

  /// Runs `count` world frames of 1/60 s, drawing each; returns the last picture.
  Image Run(int count) {
    Image last;
    for (int i = 0; i < count; ++i) {
      world.Frame(1.0f / 60.0f, [&] { last = Draw(); });
    }
    return last;
  }

  Renderer& renderer() { return display->GetRenderer(); }
  const RenderStats& stats() { return display->GetRenderer().LastStats(); }

  /// The pixel where a world point lands.
  static Rgb At(const Image& image, const Camera& camera, Vec3 world) {
    const Vec3 v = camera.WorldToViewportPoint(world, static_cast<float>(kWidth) / kHeight);
    const int x = std::clamp(static_cast<int>(v.x * kWidth), 0, kWidth - 1);
    const int y = std::clamp(static_cast<int>((1 - v.y) * kHeight), 0, kHeight - 1);
    return AtPixel(image, x, y);
  }
  static Rgb AtPixel(const Image& image, int x, int y) {
    const std::uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2]};
  }
  static int Brightness(Rgb c) { return c.R + c.G + c.B; }

  World world;
  std::unique_ptr<WindowDisplay> display;
};

}  // namespace crash::test
