// The advertisement overlay as it lands on screen (SDL's offscreen driver, Mesa): above the
// game's widgets, dark, with its label and countdown drawn in the game's font.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>

#include "NativeWorld.h"
#include "platform/native/desktop/DesktopNativeLayer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "support/OffscreenWindow.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetImage.h"
#include "platform/widgets/gl/WidgetRenderer.h"
#include "platform/widgets/WidgetText.h"

namespace crash {
namespace {

using test::NativeWorld;

// Renders a white game screen and the advertisement overlay into an offscreen window, reads the
// pixels back and judges them by brightness. SetUp opens the window, then builds the renderer, the
// game's widget and the layer; Draw renders one frame into an Image, which At and InkIn sample in
// screen coordinates. Channel values from 60 to 200 count as neither bright nor dark, so blended
// edges do not pass for either.
bool Bright(const std::uint8_t* px) { return px[0] > 200 && px[1] > 200 && px[2] > 200; }
bool Dark(const std::uint8_t* px) { return px[0] < 60 && px[1] < 60 && px[2] < 60; }

class DesktopOverlayRenderTest : public ::testing::Test {
 protected:
  // The setup is here and not in a constructor because ASSERT_NE returns from the function on
  // failure, which a constructor does not allow. The window comes before the renderer, which needs
  // its GL context.
  void SetUp() override {
    std::string error;
    window = test::OpenOffscreenWindow(640, 360, error);
    ASSERT_NE(window, nullptr) << error;
    w.world.GetInput().SetScreenSize(window->Width(), window->Height());
    renderer = std::make_unique<WidgetRenderer>();
    // The game: one white widget over the whole screen.
    SceneObject& game = w.world.CreateObject("GameCanvas");
    WidgetRect::Ensure(game);
    game.AddComponent<WidgetCanvas>()->SortOrder = 100;
    SceneObject& white = w.world.CreateObject("White", &game);
    WidgetRect::Ensure(white).StretchOverParent();
    white.AddComponent<WidgetImage>();
    DesktopNativeSettings settings;
    settings.ReceiverObject = "Receiver";
    layer = &DesktopNativeLayer::Install(w.world, settings);
  }

  Image Draw() {
    glViewport(0, 0, window->Width(), window->Height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->Render(w.world, window->Width(), window->Height());
    return Screenshot::ReadBackBuffer(window->Width(), window->Height());
  }
  static const std::uint8_t* At(const Image& image, Vec2 screen) {
    // Screen y counts upwards while image rows count downwards: in a 360-pixel-high image y 180 is
    // row 179 and y 0 is the last row. The point has to lie inside the image.
    return image.Pixel(static_cast<int>(screen.x), image.Height - 1 - static_cast<int>(screen.y));
  }
  /// Pixels of `part`'s rectangle that are neither the panel's dark nor the game's white.
  int InkIn(const Image& image, SceneObject& part) {
    // Every pixel that is not Dark adds to the count, white ones included. The result therefore
    // means ink only where the panel covers the game, which the corner check establishes first.
    const WidgetBox box = part.GetComponent<WidgetRect>()->ScreenBox();
    int ink = 0;
    for (int y = static_cast<int>(box.Min.y); y < static_cast<int>(box.Max().y); ++y)
      for (int x = static_cast<int>(box.Min.x); x < static_cast<int>(box.Max().x); ++x)
        if (!Dark(At(image, {x + 0.5f, y + 0.5f}))) ++ink;
    return ink;
  }

  NativeWorld w;
  DesktopNativeLayer* layer = nullptr;
  std::unique_ptr<Window> window;
  // Declared after the window and so destroyed before it, while the GL context still exists.
  std::unique_ptr<WidgetRenderer> renderer;
};

TEST_F(DesktopOverlayRenderTest, TheAdvertisementCoversTheGameAndShowsItsLabelAndCountdown) {
  layer->CallVoid("ShowRewardedVideoAd", {std::string("Revive")});
  w.Step();
  const Image shown = Draw();
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "native_overlay.png").string();
  ASSERT_TRUE(Screenshot::WritePng(path, shown));
  std::printf("screenshot: %s\n", path.c_str());

  const Vec2 corner{5, 180};  // left edge, clear of every text
  EXPECT_TRUE(Dark(At(shown, corner))) << "the game shows through the advertisement";
  SceneObject& panel = *layer->Overlay().Root()->FindChild("Panel");
  // The limits are low floors, not exact counts, so they do not depend on the precise shapes of
  // the glyphs.
  EXPECT_GT(InkIn(shown, *panel.FindChild("Label")), 40) << "广告 is not drawn";
  EXPECT_GT(InkIn(shown, *panel.FindChild("Countdown")), 10) << "the countdown is not drawn";
  EXPECT_GT(InkIn(shown, *panel.FindChild("Button")), 200) << "the skip button is not drawn";

  layer->PressOverlayButton();
  w.Step();
  // A bright corner also shows that the game's widget is really drawn, so the dark one before was
  // the overlay and not just the black clear colour.
  EXPECT_TRUE(Bright(At(Draw(), corner))) << "the overlay stayed after it was skipped";
}

}  // namespace
}  // namespace crash
