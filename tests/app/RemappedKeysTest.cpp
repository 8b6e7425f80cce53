// Moved keys in the game as the binary runs it, in-process and headless: a control moved to
// another key in the settings file drives the vehicle from that key, and its old key no longer
// does; and a key moved on the controls page (where a key in use is refused) is stored and
// still plays its control after the game restarts in another language.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/HelpedGame.h"
#include "data/Entity.h"
#include "flow/SurvivalGame.h"
#include "platform/engine/Input.h"
#include "platform/framework/SettingStore.h"
#include "support/TempDirectory.h"

namespace crash {
namespace {

class RemappedKeysTest : public ::testing::Test {
 protected:
  /// Runs the game headless for `frames` with `script`, the hand and the look; the exit code.
  int Run(int frames, const std::string& script, HelpedGame::Hand hand, HelpedGame::Look look,
          std::optional<StartChoice> start = std::nullopt) {
    CommandLineOptions options;
    options.Headless = true;
    options.Frames = frames;
    options.Seed = 1;
    options.AssetsDir = CRASHLINE_ASSETS_DIR;
    options.SaveDir = save.Path().string();
    options.Start = std::move(start);
    options.Script = (save.Path() / "keys.script").string();
    std::ofstream(options.Script) << script;
    options.LogFile = (save.Path() / "keys.log").string();
    App app(std::move(options), std::make_unique<HelpedGame>(std::move(hand), std::move(look)));
    return app.Run();
  }
  std::string Log() const {
    std::ifstream in(save.Path() / "keys.log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void StoreForwardOn(const std::string& key) {
    SettingStore settings(save.Path());
    settings.SetString("Setting.Key.Forward", key);
    ASSERT_TRUE(settings.Save());
  }
  std::string StoredSettings() const {
    std::ifstream in(save.Path() / "settings.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempDirectory save;
};

struct Drive {
  const char* What;
  const char* StoredForward;  // nullptr: nothing stored
  const char* Held;
  bool Moves;
};

class RemappedKeyDrive : public RemappedKeysTest, public ::testing::WithParamInterface<Drive> {};

TEST_P(RemappedKeyDrive, TheMotorbikeMovesOnlyForTheKeyItsForwardIsOn) {
  const Drive& c = GetParam();
  if (c.StoredForward) StoreForwardOn(c.StoredForward);
  std::optional<Vec3> from;
  Vec3 to;
  const auto where = [] {
    const Entity* bike = SurvivalGame::MotorBike();
    return bike ? std::optional<Vec3>(bike->GetNode().Position()) : std::nullopt;
  };
  const int exitCode = Run(
      480, std::string("after \"摩托车操控UI\" +1 key down ") + c.Held + "\n",
      [&](FrameworkRoot&) {
        // From the frame the key goes down on: the ride has settled onto the road by then.
        const std::vector<std::string> down = World::Current().GetInput().DeviceKeysDown();
        if (!from && std::find(down.begin(), down.end(), c.Held) != down.end()) from = where();
        if (const std::optional<Vec3> now = where()) to = *now;
      },
      [](World&) {}, StartChoice{1, "MotorBike"});
  ASSERT_EQ(exitCode, 0) << Log();
  ASSERT_NE(Log().find("key " + std::string(c.Held) + " down"), std::string::npos) << Log();
  const float moved = from ? (to - *from).Length() : 0;
  if (c.Moves) {
    EXPECT_GT(moved, 3.0f) << c.What << "\n" << Log();
  } else {
    EXPECT_LT(moved, 0.5f) << c.What << "\n" << Log();
  }
}

INSTANTIATE_TEST_SUITE_P(
    StoredOrNot, RemappedKeyDrive,
    ::testing::Values(Drive{"forward moved to Z: Z drives", "Z", "Z", true},
                      Drive{"forward moved to Z: W no longer drives", "Z", "W", false},
                      Drive{"nothing moved: W drives", nullptr, "W", true}),
    [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

TEST_F(RemappedKeysTest, AKeyMovedOnTheControlsPageIsStoredRefusedWhereInUseAndKeptAfterARestart) {
  bool zPlaysForwardAtTheEnd = false, wPlaysNothingAtTheEnd = false;
  const int exitCode = Run(
      900,
      "after \"最远关卡1\" +0.5 press MenuForm.OnSettingsButtonClick\n"
      "+0.5 press SettingForm.OnControlsButtonClick\n"
      "+0.5 press ControlKey Forward\n"
      "+0.3 key tap Z\n"
      "+0.3 press ControlKey Back\n"
      "+0.3 key tap Z\n"
      "+0.3 key tap Return\n"
      "+0.3 key tap Escape\n"
      "+0.3 key tap Escape\n"
      "+0.5 press SettingForm.OnKoreanSelected\n"
      "+0.3 press SettingForm.OnSubmitButtonClick\n",
      [](FrameworkRoot&) {},
      [&](World& world) {
        Input& input = world.GetInput();
        input.PressKey("Z");
        input.PressKey("W");
        zPlaysForwardAtTheEnd = input.GetKey("W");
        input.ReleaseKey("Z");
        wPlaysNothingAtTheEnd = !input.GetKey("W");
      });
  ASSERT_EQ(exitCode, 0) << Log();
  const std::string log = Log();
  std::size_t at = 0;
  for (const char* line : {"Controls: Forward on Z", "Controls: Z refused for Back, in use by Forward",
                           "Controls: Return refused for Back, reserved", "SettingForm/Panel/SubmitButton", "Menu流程"}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << log;
  }
  EXPECT_NE(StoredSettings().find("\"Setting.Key.Forward\": \"Z\""), std::string::npos) << StoredSettings();
  EXPECT_EQ(StoredSettings().find("Setting.Key.Back"), std::string::npos) << "the refused key stored nothing";
  EXPECT_NE(StoredSettings().find("\"Setting.Language\": \"Korean\""), std::string::npos) << "the game restarted";
  EXPECT_TRUE(zPlaysForwardAtTheEnd) << "after the restart Z still plays forward";
  EXPECT_TRUE(wPlaysNothingAtTheEnd) << "... and W nothing";
}

}  // namespace
}  // namespace crash
