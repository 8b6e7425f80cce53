// Pictures of every level, as a designer checks them: a map from straight above and the rider's
// view from the start point, rendered through the game's own window and renderer (SDL's offscreen
// driver) into level-screenshots/ beside the test program. Each picture must show the level, not
// the empty sky that the same camera sees with no level open.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "support/OffscreenWindow.h"
#include "scene/GameSceneWorld.h"

namespace crash::test {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

class LevelScreenshotTest : public GameSceneWorld {
 protected:
  void SetUp() override {
    std::string error;
    window = OpenOffscreenWindow(kWidth, kHeight, error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    renderer = std::make_unique<Renderer>();
    LoadGameScene();
    camera = world().Find("MainGameCamera")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    std::filesystem::create_directories(kFolder);
  }

  /// Renders the world and writes it as `name`.png; returns the picture.
  Image Shoot(const std::string& name) {
    renderer->Render(world(), kWidth, kHeight);
    Image image = Screenshot::ReadBackBuffer(kWidth, kHeight);
    EXPECT_TRUE(Screenshot::WritePng(kFolder + "/" + name + ".png", image));
    return image;
  }

  /// Share of the pixels that differ from the same pixel of `empty` by more than `tolerance`
  /// (0..255, any channel).
  static double ShareChanged(const Image& image, const Image& empty, int tolerance) {
    long changed = 0;
    for (std::size_t i = 0; i + 3 < image.Rgba.size(); i += 4)
      for (int c = 0; c < 3; ++c)
        if (std::abs(image.Rgba[i + c] - empty.Rgba[i + c]) > tolerance) {
          ++changed;
          break;
        }
    return static_cast<double>(changed) / (static_cast<double>(image.Width) * image.Height);
  }

  /// Colours in the picture, counted at 5 bits a channel over every seventh pixel.
  static int DistinctColours(const Image& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.Rgba.size(); i += 4 * 7)
      colours.insert((image.Rgba[i] >> 3) << 10 | (image.Rgba[i + 1] >> 3) << 5 | (image.Rgba[i + 2] >> 3));
    return static_cast<int>(colours.size());
  }

  /// The same framing with no level open.
  Image ShootEmpty(Level& level, const std::string& name) {
    level.Object().SetActive(false);
    const Image empty = Shoot(name);
    level.Object().SetActive(true);
    return empty;
  }

  /// Looks straight down on the whole course, the way along it (-Z) running to the right.
  void FrameMap(const Level& level) {
    Bounds area{level.points.front()->GetNode().Position(), level.points.front()->GetNode().Position()};
    for (SceneObject* p : level.Object().FindChild("Route")->Children()) area.Encapsulate(p->GetNode().Position());
    const float aspect = static_cast<float>(kWidth) / kHeight;
    const float halfFov = camera->FieldOfView * 0.5f * kDeg2Rad;
    const float height = std::max(area.Size().z * 0.5f / aspect, area.Size().x * 0.5f) / std::tan(halfFov) * 1.08f + 15;
    Node& node = camera->GetNode();
    node.SetPosition(area.Center() + Vec3{0, height, 0});
    node.LookAt(area.Center(), {1, 0, 0});
    camera->FarClipPlane = height + 200;
    camera->FogStart = height + 100;
    camera->FogEnd = height + 400;
  }

  /// Stands behind the start point at a rider's height, looking down the course.
  void FrameStart(const Level& level) {
    const Vec3 start = level.points.front()->GetNode().Position();
    Node& node = camera->GetNode();
    node.SetPosition(start + Vec3{0, 2.6f, 6});
    node.LookAt(start + Vec3{0, 1.2f, -20});
    camera->FarClipPlane = 900;
    camera->FogStart = 120;
    camera->FogEnd = 700;
  }

  static inline const std::string kFolder = "level-screenshots";
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
};

TEST_F(LevelScreenshotTest, EveryLevelShowsItsCourseFromAboveAndFromTheStart) {
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    Level& level = Open(n);
    if (n > 1) controller->levels[static_cast<std::size_t>(n - 2)]->Object().SetActive(false);
    Step(2);
    const std::string name = "level" + std::to_string(n);
    FrameMap(level);
    const Image emptyMap = ShootEmpty(level, name + "-map-empty");
    const Image map = Shoot(name + "-map");
    EXPECT_GT(ShareChanged(map, emptyMap, 12), 0.95) << "the level's ground fills the map";
    EXPECT_GT(DistinctColours(map), 10);

    FrameStart(level);
    const Image emptyView = ShootEmpty(level, name + "-start-empty");
    const Image view = Shoot(name + "-start");
    EXPECT_GT(ShareChanged(view, emptyView, 12), 0.5) << "the ground, the road and the props fill the view";
    EXPECT_GT(DistinctColours(view), 40);
  }
}

}  // namespace
}  // namespace crash::test
