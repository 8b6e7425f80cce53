// Draws widgets through the real window and GL renderer on SDL's offscreen driver (Mesa, no
// display) and checks what lands on screen: a sliced button with a Chinese label.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>

#include "platform/widgets/WidgetWorld.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "support/OffscreenWindow.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/gl/WidgetRenderer.h"
#include "platform/widgets/WidgetText.h"

namespace crash {
namespace {

using test::WidgetWorld;

constexpr int kWidth = 800;  // the canvas's 1280×720 scaled by 0.625
constexpr int kHeight = 450;
const Color kBackground{0.1f, 0.15f, 0.3f, 1};
const Color kButton{1.0f, 0.55f, 0.1f, 1};

bool Near(const std::uint8_t* px, Color c, int tolerance = 6) {
  return std::abs(px[0] - c.r * 255) <= tolerance && std::abs(px[1] - c.g * 255) <= tolerance &&
         std::abs(px[2] - c.b * 255) <= tolerance;
}
// The colour times some brightness: the button sprite is white shaded to light grey.
bool Tinted(const std::uint8_t* px, Color c) {
  const float r = px[0];
  return r > 180 && std::abs(px[1] / r - c.g / c.r) < 0.05f && std::abs(px[2] / r - c.b / c.r) < 0.05f;
}
bool Dark(const std::uint8_t* px) { return px[0] < 90 && px[1] < 90 && px[2] < 90; }

class WidgetRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = test::OpenOffscreenWindow(kWidth, kHeight, error);
    ASSERT_NE(window, nullptr) << error;
    w.world.GetInput().SetScreenSize(window->Width(), window->Height());
    renderer = std::make_unique<WidgetRenderer>();
  }

  Image Draw() {
    glViewport(0, 0, window->Width(), window->Height());
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->Render(w.world, window->Width(), window->Height());
    return Screenshot::ReadBackBuffer(window->Width(), window->Height());
  }
  // The image pixel under a screen point (images run from the top row).
  static const std::uint8_t* At(const Image& image, Vec2 screen) {
    return image.Pixel(static_cast<int>(screen.x), image.Height - 1 - static_cast<int>(screen.y));
  }
  static int DarkPixelsIn(const Image& image, const WidgetBox& box) {
    int dark = 0;
    for (int y = static_cast<int>(box.Min.y); y < static_cast<int>(box.Max().y); ++y)
      for (int x = static_cast<int>(box.Min.x); x < static_cast<int>(box.Max().x); ++x)
        if (Dark(At(image, {x + 0.5f, y + 0.5f}))) ++dark;
    return dark;
  }

  WidgetWorld w;  // declared first: its world outlives nothing GL, but the window must go last
  std::unique_ptr<Window> window;
  std::unique_ptr<WidgetRenderer> renderer;
};

TEST_F(WidgetRendererTest, ButtonWithChineseLabelLandsOnScreen) {
  WidgetImage& button = w.AddImage("StartButton", *w.root, {0, 0}, {560, 160});
  button.SetSpriteName("Button");
  button.Type = ImageType::Sliced;
  button.SetColor(kButton);
  SceneObject& label = w.world.CreateObject("Label", &button.Object());
  WidgetRect::Ensure(label).StretchOverParent();
  WidgetText& text = *label.AddComponent<WidgetText>();
  text.SetText("开始游戏");
  text.FontSize = 72;
  text.Alignment = TextAlignment::MiddleCenter;
  text.SetColor({0.05f, 0.05f, 0.05f, 1});

  const Image image = Draw();
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "widgets_button.png").string();
  ASSERT_TRUE(Screenshot::WritePng(path, image));
  std::printf("screenshot: %s\n", path.c_str());

  // Around the button: the cleared background; on the button beside the text: its colour.
  const WidgetBox box = button.Rect()->ScreenBox();
  EXPECT_NEAR(box.Size.x, 560 * 0.625f, 1e-3f);
  EXPECT_TRUE(Near(At(image, box.Min - Vec2{10, 10}), kBackground));
  EXPECT_TRUE(Tinted(At(image, {box.Min.x + 25, box.Center().y}), kButton));

  // Every character is drawn where its glyph was laid out.
  const TextLayout* layout = text.Layout();
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(layout->Glyphs.size(), 4u);
  int total = 0;
  for (const PlacedGlyph& g : layout->Glyphs) {
    const Vec3 lo = label.GetNode().TransformPoint({g.Min.x, g.Min.y, 0});
    const Vec3 hi = label.GetNode().TransformPoint({g.Max.x, g.Max.y, 0});
    const int dark = DarkPixelsIn(image, {{lo.x, lo.y}, {hi.x - lo.x, hi.y - lo.y}});
    EXPECT_GT(dark, 80) << "glyph U+" << std::hex << static_cast<unsigned>(g.Codepoint);
    total += dark;
  }
  // And nowhere else: no dark pixels on the button's left quarter.
  EXPECT_EQ(DarkPixelsIn(image, {box.Min + Vec2{8, 8}, {box.Size.x * 0.15f, box.Size.y - 16}}), 0);
  EXPECT_GT(total, 600);
  EXPECT_LE(renderer->LastDrawCalls(), 3);  // the sprite's plain middle and edges, its corners, the atlas
}

TEST_F(WidgetRendererTest, GroupOpacityBlendsOverTheBackground) {
  WidgetImage& image = w.AddImage("Veil", *w.root, {0, 0}, {200, 200});
  image.SetColor({1, 1, 1, 1});
  image.Object().AddComponent<WidgetGroup>()->Alpha = 0.5f;
  const Image shot = Draw();
  const Color expected{(1 + kBackground.r) / 2, (1 + kBackground.g) / 2, (1 + kBackground.b) / 2, 1};
  EXPECT_TRUE(Near(At(shot, {400, 225}), expected, 3));
}

}  // namespace
}  // namespace crash
