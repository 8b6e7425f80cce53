// The game as the binary runs it, in-process: the App's own frame loop draws the scene and then
// the forms over it (under SDL's offscreen driver), writes the last frame as a PNG and plays the
// --script through the input layer. A helping hand does what the selection forms will do (open
// a form over the menu, start a ride), and notes where the texts lie on the screen before the
// world goes, so the pictures can be checked for what a player would see. The PNGs and logs stay
// in the temporary folder ("crashline_screens") to be looked at.

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "app/App.h"
#include "app/HelpedGame.h"
#include "app/CrashlineGameHost.h"
#include "flow/ProcedureChangeScene.h"
#include "flow/ProcedureMain.h"
#include "flow/ProcedureMenu.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "support/TempDirectory.h"
#include "platform/render/Image.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetText.h"
#include "ui/FormWorld.h"
#include "ui/LoadForm.h"
#include "ui/UIExtension.h"

namespace crash {
namespace {

namespace fs = std::filesystem;

/// A screen box (pixels, origin bottom-left) as PNG rows and columns.
struct PixelBox {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

PixelBox ToPixels(WidgetBox box, int height) {
  return {static_cast<int>(box.Min.x), height - static_cast<int>(box.Max().y), static_cast<int>(box.Max().x),
          height - static_cast<int>(box.Min.y)};
}

class Picture {
 public:
  explicit Picture(const fs::path& file) {
    int channels = 0;
    m_Pixels = stbi_load(file.c_str(), &m_Width, &m_Height, &channels, 4);
  }
  ~Picture() { stbi_image_free(m_Pixels); }
  bool Loaded() const { return m_Pixels != nullptr; }
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  Color At(int x, int y) const {
    const unsigned char* p = m_Pixels + (static_cast<std::size_t>(y) * m_Width + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  /// Distinct colours, each channel quantised to 16 levels.
  int ColourCount() const {
    std::set<int> colours;
    for (int y = 0; y < m_Height; y += 2)
      for (int x = 0; x < m_Width; x += 2) {
        const unsigned char* p = m_Pixels + (static_cast<std::size_t>(y) * m_Width + x) * 4;
        colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
      }
    return static_cast<int>(colours.size());
  }
  /// The share of the box's pixels within `tolerance` of `colour` in every channel.
  double ShareNear(const PixelBox& box, Color colour, float tolerance = 0.12f) const {
    int near = 0, all = 0;
    for (int y = std::max(0, box.Y0); y < std::min(m_Height, box.Y1); ++y)
      for (int x = std::max(0, box.X0); x < std::min(m_Width, box.X1); ++x) {
        const Color c = At(x, y);
        ++all;
        if (std::abs(c.r - colour.r) < tolerance && std::abs(c.g - colour.g) < tolerance && std::abs(c.b - colour.b) < tolerance) ++near;
      }
    return all ? static_cast<double>(near) / all : 0;
  }

 private:
  unsigned char* m_Pixels = nullptr;
  int m_Width = 0, m_Height = 0;
};

const Color kWhite{1, 1, 1, 1};

class AppScreenshotTest : public ::testing::Test {
 protected:
  static fs::path ScreenshotPath(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / "crashline_screens";
    fs::create_directories(folder);
    return folder / (name + ".png");
  }
  /// Runs the game for `frames` offscreen frames with the hand and the look; the exit code.
  int RunGame(const std::string& name, int frames, HelpedGame::Hand hand, HelpedGame::Look look,
              const std::string& script = "", bool headless = false) {
    CommandLineOptions options;
    options.Headless = headless;
    if (!script.empty()) {
      options.Script = (save.Path() / (name + ".script")).string();
      std::ofstream(options.Script) << script;
    }
    options.Frames = frames;
    options.Seed = 1;
    options.AssetsDir = assets.Root().string();
    options.SaveDir = save.Path().string();
    if (!headless) options.Screenshot = ScreenshotPath(name).string();
    options.LogFile = ScreenshotPath(name).replace_extension(".log").string();
    App app(std::move(options), std::make_unique<HelpedGame>(std::move(hand), std::move(look)));
    return app.Run();
  }
  static std::string LogOf(const std::string& name) {
    std::ifstream in(ScreenshotPath(name).replace_extension(".log"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static PixelBox BoxOf(World& world, std::string_view path) {
    SceneObject* object = world.Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return {};
    return ToPixels(object->GetComponent<WidgetRect>()->ScreenBox(), world.GetInput().ScreenHeight());
  }

  AssetFolder assets{true};
  TempDirectory save;
};

TEST_F(AppScreenshotTest, TheMenuSceneWithAFormOpenShowsTheSceneAroundTheFormsPanelAndText) {
  test::AddTestForm(assets);
  RegisterUIComponents();
  test::TestForm::Register();
  bool opened = false;
  PixelBox label, panel;
  int plainPresses = 0;
  const int exitCode = RunGame(
      "menu_with_form", 90,
      [&](FrameworkRoot& framework) {
        if (opened || !framework.Procedure().IsCurrent<ProcedureMenu>()) return;
        opened = UIExtension::OpenUIForm(framework.UI(), test::kTestForm).has_value();
      },
      [&](World& world) {
        label = BoxOf(world, "Framework/UI Form Instances/UI Group - Main/TestForm/Panel/Label");
        panel = BoxOf(world, "Framework/UI Form Instances/UI Group - Main/TestForm/Panel");
        if (auto* form = dynamic_cast<test::TestForm*>(UIExtension::GetUIForm(FrameworkRoot::Current()->UI(), test::kTestForm)))
          plainPresses = form->PlainPresses;
      },
      "# the menu's form, pressed as a player would\n"
      "after \"Menu流程\" +0.5 press TestForm.OnPlain\n"
      "+0.1 press WinForm.OnContinueButtonClick\n"
      "+1 bounce\n");
  ASSERT_EQ(exitCode, 0);
  ASSERT_TRUE(opened);
  EXPECT_EQ(plainPresses, 1) << "the script's press reached the form through the app's input";
  const std::string log = LogOf("menu_with_form");
  EXPECT_NE(log.find("WARNING Input script menu_with_form.script line 4: unknown action \"bounce\""), std::string::npos) << log;
  EXPECT_NE(log.find("WARNING Input script menu_with_form.script line 3 (+0.1 press WinForm.OnContinueButtonClick): "
                     "no form WinForm is open"),
            std::string::npos)
      << log;
  const Picture picture(ScreenshotPath("menu_with_form"));
  ASSERT_TRUE(picture.Loaded());
  EXPECT_EQ(picture.Width(), 1280);
  EXPECT_GT(picture.ColourCount(), 20) << "more than a few flat colours";

  // The label's white strokes on the panel's dark blue.
  const double text = picture.ShareNear(label, kWhite);
  EXPECT_GT(text, 0.04) << "text pixels in the label's box";
  EXPECT_LT(text, 0.6) << "and the panel between them";
  const PixelBox belowText{label.X0, label.Y1 + 4, label.X1, label.Y1 + 14};
  EXPECT_LT(picture.ShareNear(belowText, kWhite), 0.01) << "no white below the label";
  // Around the panel: the menu's sky and ground, not the panel.
  const Color panelColour{0x20 / 255.0f, 0x30 / 255.0f, 0x50 / 255.0f, 1};
  const PixelBox corner{10, 650, 250, 710};  // the ground below the menu's motorbike
  EXPECT_LT(picture.ShareNear(corner, panelColour, 0.06f), 0.05) << "the scene shows outside the form";
  EXPECT_GT(picture.ShareNear(PixelBox{panel.X0 + 20, panel.Y0 + 20, panel.X1 - 20, panel.Y0 + 40}, panelColour, 0.2f), 0.5)
      << "the panel is drawn where it lies";
}

TEST_F(AppScreenshotTest, TheGameSceneLoadsUnderTheLoadFormAndShowsOnceItCloses) {
  bool started = false;
  PixelBox percent, title;
  bool loadFormOpen = false;
  const auto hand = [&](FrameworkRoot& framework) {
    if (started || !framework.Procedure().IsCurrent<ProcedureMenu>()) return;
    framework.Procedure().GetProcedure<ProcedureMenu>()->StartGame();
    started = true;
  };
  const auto look = [&](World& world) {
    loadFormOpen = UIExtension::HasUIForm(FrameworkRoot::Current()->UI(), UIFormId::LoadForm);
    if (!loadFormOpen) return;
    percent = BoxOf(world, "Framework/UI Form Instances/UI Group - Popup/LoadForm/Panel/Percent");
    title = BoxOf(world, "Framework/UI Form Instances/UI Group - Popup/LoadForm/Title");
  };

  // Shortly after the start: the loading screen over the loaded game scene.
  ASSERT_EQ(RunGame("game_loading", 60, hand, look), 0);
  ASSERT_TRUE(started);
  ASSERT_TRUE(loadFormOpen) << "the load form shows for a second after the load";
  const Picture loading(ScreenshotPath("game_loading"));
  ASSERT_TRUE(loading.Loaded());
  EXPECT_GT(loading.ColourCount(), 12);
  EXPECT_GT(loading.ShareNear(percent, kWhite), 0.03) << "the percentage is written";
  EXPECT_GT(loading.ShareNear(title, kWhite), 0.05) << "the title is written";
  // The road along the loading screen's bottom edge, left of its first dash.
  const Color road{0x0b / 255.0f, 0x12 / 255.0f, 0x24 / 255.0f, 1};
  const PixelBox roadSide{0, loading.Height() - 80, 60, loading.Height() - 20};
  EXPECT_GT(loading.ShareNear(roadSide, road, 0.05f), 0.95) << "the loading screen covers the scene";

  // Later: the form has closed itself and the game scene is seen.
  started = false;
  ASSERT_EQ(RunGame("game_scene", 240, hand, look), 0);
  EXPECT_FALSE(loadFormOpen) << "the load form closes a second after the load";
  const Picture scene(ScreenshotPath("game_scene"));
  ASSERT_TRUE(scene.Loaded());
  // Until a vehicle rides there for the follow camera, the game scene's camera sees its sky.
  EXPECT_GT(scene.ColourCount(), 3) << "the sky's gradient, not a cleared screen";
  EXPECT_LT(scene.ShareNear(roadSide, road, 0.05f), 0.05) << "no loading screen any more";
}

TEST_F(AppScreenshotTest, AScriptsQuitEndsTheRunCleanly) {
  const int exitCode = RunGame(
      "quit", 600, [](FrameworkRoot&) {}, [](World&) {}, "after \"Menu流程\" +0.25 quit\n", true);
  EXPECT_EQ(exitCode, 0);
  const std::string log = LogOf("quit");
  EXPECT_NE(log.find("INFO Input script quit.script line 1: quit"), std::string::npos) << log;
  EXPECT_EQ(log.find("exiting after 600 frames"), std::string::npos) << "the run ended at the quit, not at the frame limit";
  EXPECT_NE(log.find("exit code 0"), std::string::npos);
}

}  // namespace
}  // namespace crash
