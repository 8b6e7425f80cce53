// The game drawn through OpenGL ES 3.0 (--gles, as on a phone) looks like the game drawn through
// OpenGL 3.3 core: the menu and a moment of a ride, both on SDL's offscreen driver (Mesa), the
// same seed and frames, compared pixel by pixel.

#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  int Width = 0, Height = 0;
  std::vector<unsigned char> Rgb;
};

Picture Load(const fs::path& png) {
  Picture picture;
  int channels = 0;
  stbi_uc* pixels = stbi_load(png.c_str(), &picture.Width, &picture.Height, &channels, 3);
  if (!pixels) return picture;
  picture.Rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.Width) * picture.Height * 3);
  stbi_image_free(pixels);
  return picture;
}

using crash::test::ReadText;

class GlesScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("crashline_gles_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(folder);  // kept to be looked at when the pictures differ
  }

  /// Runs the game offscreen with `arguments` and returns its last frame; `flavour` names the
  /// files, and the log must say the context is the one asked for.
  Picture Shoot(const std::string& flavour, const std::string& arguments) {
    const fs::path png = folder / (flavour + ".png");
    const fs::path log = folder / (flavour + ".log");
    const fs::path save = folder / (flavour + "_save");
    const std::string command = "SDL_VIDEODRIVER=offscreen " + std::string(CRASHLINE_BINARY) + " " + arguments +
                                " --native-video fail --seed 5 --save-dir '" + save.string() + "' --log '" +
                                log.string() + "' --screenshot '" + png.string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadText(log);
    const std::string context = arguments.find("--gles") == std::string::npos ? "OpenGL 3.3 core" : "OpenGL ES 3.0";
    EXPECT_NE(ReadText(log).find(", " + context + ", "), std::string::npos) << ReadText(log);
    return Load(png);
  }

  /// Both flavours of the same run, nearly equal: small differences where rasterisers round
  /// differently, no region drawn otherwise.
  void ExpectSameOnBoth(const std::string& arguments) {
    const Picture core = Shoot("core", arguments);
    const Picture es = Shoot("es", arguments + " --gles");
    ASSERT_EQ(core.Width, 1280);
    ASSERT_EQ(core.Height, 720);
    ASSERT_EQ(es.Rgb.size(), core.Rgb.size());
    long total = 0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < es.Rgb.size(); ++i) {
      const int d = std::abs(es.Rgb[i] - core.Rgb[i]);
      total += d;
      if (d > 24) ++far;
    }
    EXPECT_LT(static_cast<double>(total) / es.Rgb.size(), 1.5) << "mean difference per channel; pictures in " << folder;
    EXPECT_LT(far, es.Rgb.size() / 100) << "channels more than 24 apart; pictures in " << folder;
  }

  fs::path folder;
};

TEST_F(GlesScreenshots, TheMenuLooksTheSame) { ExpectSameOnBoth("--frames 90"); }

TEST_F(GlesScreenshots, ARideLooksTheSame) { ExpectSameOnBoth("--start 1:MotorBike --autopilot --seconds 7"); }

}  // namespace
