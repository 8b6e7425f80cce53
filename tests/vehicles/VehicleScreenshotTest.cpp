// Pictures of the four vehicles as a modeller checks them: from the side, from the front
// three-quarters and from above, standing on a plain ground in sunlight, rendered through the
// game's own window and renderer (SDL's offscreen driver) into vehicle-screenshots/ beside the
// test program. Each picture must show the vehicle with its parts' colours, not the empty scene
// the same camera sees without it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "support/OffscreenWindow.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/VehicleWorld.h"

namespace crash::test {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct View {
  const char* Name;
  Vec3 From;   // the camera's offset from the vehicle's middle, metres
};

class VehicleScreenshotTest : public VehicleWorld, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    std::string error;
    window = OpenOffscreenWindow(kWidth, kHeight, error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    renderer = std::make_unique<Renderer>();
    SceneObject& sun = world().CreateObject("Sun");
    sun.GetNode().SetEulerAngles({50, -35, 0});
    sun.AddComponent<Light>();
    SceneObject& ground = world().CreateObject("Ground");
    ground.GetNode().SetPosition({0, -0.05f, 0});
    ground.AddComponent<ProceduralMesh>(ProceduralShape::Box({40, 0.1f, 40}));
    ground.AddComponent<MeshRenderer>(Color{0.55f, 0.7f, 0.45f});
    SceneObject& eye = world().CreateObject("Camera");
    eye.SetTag("MainCamera");
    camera = eye.AddComponent<Camera>();
    camera->FieldOfView = 40;
    std::filesystem::create_directories(kFolder);
  }

  /// Renders from `from` (relative to `middle`) and writes `name`.png.
  Image Shoot(const std::string& name, Vec3 middle, Vec3 from) {
    camera->GetNode().SetPosition(middle + from);
    camera->GetNode().LookAt(middle);
    renderer->Render(world(), kWidth, kHeight);
    Image image = Screenshot::ReadBackBuffer(kWidth, kHeight);
    EXPECT_TRUE(Screenshot::WritePng(kFolder + "/" + name + ".png", image));
    return image;
  }
  static double ShareChanged(const Image& a, const Image& b) {
    long changed = 0;
    for (std::size_t i = 0; i + 3 < a.Rgba.size(); i += 4)
      for (int c = 0; c < 3; ++c)
        if (std::abs(a.Rgba[i + c] - b.Rgba[i + c]) > 12) {
          ++changed;
          break;
        }
    return static_cast<double>(changed) / (static_cast<double>(a.Width) * a.Height);
  }
  static int DistinctColours(const Image& a, const Image& empty) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < a.Rgba.size(); i += 4)
      if (std::abs(a.Rgba[i] - empty.Rgba[i]) > 12 || std::abs(a.Rgba[i + 1] - empty.Rgba[i + 1]) > 12)
        colours.insert((a.Rgba[i] >> 4) << 8 | (a.Rgba[i + 1] >> 4) << 4 | (a.Rgba[i + 2] >> 4));
    return static_cast<int>(colours.size());
  }

  static inline const std::string kFolder = "vehicle-screenshots";
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
};

TEST_P(VehicleScreenshotTest, TheVehicleShowsWithItsRiderFromEverySide) {
  const std::string name = GetParam();
  SceneObject* vehicle = Build(name);
  ASSERT_NE(vehicle, nullptr);
  auto* body = vehicle->GetComponent<RigidBody>();
  body->SetIsKinematic(true);  // posed where it was built, for the pictures
  vehicle->GetNode().SetPosition({0, name == "MyBike" ? 0.34f : name == "MyMotorBike" ? 0.33f : 0.0f, 0});
  Step(3);
  const Vec3 middle{0, 0.8f, 0};
  const float reach = name == "MyCar" ? 7.0f : 4.5f;
  for (const View& view : {View{"side", {reach, 0.3f, 0}}, View{"front", {reach * 0.6f, 0.9f, reach * 0.8f}},
                           View{"back", {-reach * 0.5f, 1.4f, -reach * 0.85f}}, View{"top", {0.01f, reach * 1.3f, 0}}}) {
    SCOPED_TRACE(view.Name);
    vehicle->SetActive(false);
    const Image empty = Shoot(name + "-" + view.Name + "-empty", middle, view.From);
    vehicle->SetActive(true);
    const Image picture = Shoot(name + "-" + view.Name, middle, view.From);
    EXPECT_GT(ShareChanged(picture, empty), 0.03) << "the vehicle fills part of the view";
    EXPECT_GT(DistinctColours(picture, empty), 12) << "its parts show their colours";
  }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleScreenshotTest, ::testing::Values("MyBike", "MyMotorBike", "MyCar", "FlyChair"));

}  // namespace
}  // namespace crash::test
