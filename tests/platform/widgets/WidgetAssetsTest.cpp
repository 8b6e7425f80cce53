// Sprites and fonts from files: the game's own assets, borders beside them, and damaged files.

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/widgets/WidgetAssets.h"

namespace crash {
namespace {

namespace fs = std::filesystem;

// Loads sprites and fonts from real files, partly from the game's assets and partly from a
// temporary folder that the fixture fills. The fixture creates the folder layout the loader
// expects, and its helpers write small PNG files and arbitrary text into it. A test writes its
// files, points the shared assets root at the folder and then loads by name. The parameterised
// part checks which border files beside a sprite are accepted.
class WidgetAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("crashline_widget_assets_" + std::to_string(::getpid()));
    fs::create_directories(dir / "GameMain" / "UI");
    fs::create_directories(dir / "GameMain" / "Fonts");
  }
  void TearDown() override {
    // The assets root is static and outlives the test, so it goes back to the real assets before
    // the temporary folder disappears.
    WidgetAssets::SetAssetsRoot(CRASHLINE_ASSETS_DIR);
    fs::remove_all(dir);
  }
  void WritePng(const std::string& name, int w, int h) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    // Every pixel becomes pure red at alpha 128, a colour that changes when it is premultiplied.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 255, rgba[i + 3] = 128;
    stbi_write_png((dir / "GameMain" / "UI" / (name + ".png")).c_str(), w, h, 4, rgba.data(), w * 4);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything loads it.
  void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

  fs::path dir;
};

TEST_F(WidgetAssetsTest, GameSpritesLoadWithTheirBorders) {
  WidgetAssets::SetAssetsRoot(CRASHLINE_ASSETS_DIR);
  const auto button = WidgetAssets::GetSprite("Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Size(), Vec2(64, 64));
  EXPECT_EQ(button->Border().Left, 20);
  EXPECT_EQ(button->Border().Top, 20);
  EXPECT_EQ(WidgetAssets::GetSprite("Button.png"), button);  // one file, one sprite
  const auto ball = WidgetAssets::GetSprite("StickBall");
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->Border().IsZero());
}

TEST_F(WidgetAssetsTest, PixelsArePremultipliedOnLoad) {
  WritePng("Half", 2, 2);
  WidgetAssets::SetAssetsRoot(dir.string());
  const auto sprite = WidgetAssets::GetSprite("Half");
  ASSERT_NE(sprite, nullptr);
  const std::vector<std::uint8_t>& px = sprite->Texture().Pixels();
  // Premultiplying gives 255 * 128 / 255 = 128. An unconverted pixel would still hold 255 here.
  EXPECT_EQ(px[0], 128);  // red 255 at alpha 128
  EXPECT_EQ(px[3], 128);
}

TEST_F(WidgetAssetsTest, MissingAndDamagedFilesAreReportedOnce) {
  WidgetAssets::SetAssetsRoot(dir.string());
  WriteText(dir / "GameMain" / "UI" / "Broken.png", "not a png");
  WriteText(dir / "GameMain" / "Fonts" / "Broken.ttf", "not a font");
  LogCapture log;
  EXPECT_EQ(WidgetAssets::GetSprite("Nowhere"), nullptr);
  // The second request still has to return null, but the message count below stays at one.
  EXPECT_EQ(WidgetAssets::GetSprite("Nowhere"), nullptr);
  EXPECT_EQ(log.Count((dir / "GameMain/UI/Nowhere.png").string() + " could not be loaded: no such file"), 1);
  EXPECT_EQ(WidgetAssets::GetSprite("Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.png could not be loaded"));
  EXPECT_EQ(WidgetAssets::GetFont("Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.ttf could not be loaded: not a TrueType font"));
  // An absent font and a damaged one both give null, and only the logged reason tells them apart.
  EXPECT_EQ(WidgetAssets::GetFont("Absent"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Absent.ttf could not be loaded: no such file"));
}

struct BorderCase {
  const char* Name;
  const char* Text;
  bool Accepted;
};

// Inherits the temporary folder and its helpers, so each border case runs against a freshly
// written 16 by 16 sprite.
class SpriteBorderFile : public WidgetAssetsTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(SpriteBorderFile, IsReadOrRefusedWithAWarning) {
  WritePng("Framed", 16, 16);
  WriteText(dir / "GameMain" / "UI" / "Framed.slice", GetParam().Text);
  LogCapture log;
  // Loads by full path and not by name, so this test needs no assets root.
  const auto sprite = Sprite::Load((dir / "GameMain" / "UI" / "Framed.png").string());
  ASSERT_NE(sprite, nullptr);  // a bad border never costs the picture
  // Each accepted case has a non-zero border and a refused file leaves the border at zero, so this
  // one check separates the two.
  EXPECT_EQ(!sprite->Border().IsZero(), GetParam().Accepted);
  EXPECT_EQ(log.Contains(LogLevel::Warning, "Framed.slice"), !GetParam().Accepted);
}

// The numbers are limited by the sprite's size: in "10 1 10 1" the left and right borders add up
// to 20, more than the 16 pixels available. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(Files, SpriteBorderFile,
                         ::testing::Values(BorderCase{"Good", "4 4 4 4\n", true}, BorderCase{"Uneven", "1 2 3 4", true},
                                           BorderCase{"TooFewNumbers", "4 4 4", false},
                                           BorderCase{"Words", "left bottom right top", false},
                                           BorderCase{"ExtraValue", "1 1 1 1 1", false},
                                           BorderCase{"WiderThanTheSprite", "10 1 10 1", false},
                                           BorderCase{"Negative", "-1 0 0 0", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace crash
