// The controls' keys: the key map they make for the input layer (the keyboard's keys and the
// gamepad's), moving a control to another key, refusing a key in use or reserved, and the
// bindings kept in the settings file (a bad stored key reported and left out).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "flow/ControlBindings.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingStore.h"

namespace crash {
namespace {

/// Presses `device` on an input layer with `bindings`' map and says which game keys are held.
bool Plays(const ControlBindings& bindings, const std::string& device, const std::string& game) {
  // The layer is new on each call, so a key held by an earlier check cannot make a later one pass.
  // The map is taken from the bindings at the moment of the call, so moves made before it count.
  Input input;
  input.SetKeyMap(bindings.KeyMap());
  input.PressKey(device);
  return input.GetKey(game);
}

TEST(ControlBindings, TheDefaultsLeaveTheKeyboardAsItIsAndThePadPlaysTheControls) {
  const ControlBindings defaults;
  struct Case {
    const char* Device;
    const char* Game;
  };
  // Pad A is listed twice because one device key may play two names at once: its control's key,
  // Space, and its own name. Up and Pad DPad Down must reach the game under their own names.
  for (const Case& c : {Case{"W", "W"}, Case{"Space", "Space"}, Case{"Escape", "Escape"}, Case{"Up", "Up"},
                        Case{"Pad Right Trigger", "W"}, Case{"Pad Left Stick Left", "A"}, Case{"Pad A", "Space"},
                        Case{"Pad A", "Pad A"}, Case{"Pad Right Shoulder", "Left Shift"}, Case{"Pad Start", "Escape"},
                        Case{"Pad DPad Down", "Pad DPad Down"}})
    EXPECT_TRUE(Plays(defaults, c.Device, c.Game)) << c.Device << " -> " << c.Game;
}

TEST(ControlBindings, AKeyInUseOrReservedIsRefusedAndAMovedKeyPlaysItsControlAlone) {
  ControlBindings bindings;
  using R = ControlBindings::BindResult;
  struct Case {
    const char* Action;
    const char* Key;
    R Result;
  };
  // The order matters, since each case acts on the bindings the earlier ones left. Forward takes
  // Z, so Back is then refused Z; binding Forward to Z again succeeds because a control does not
  // block itself; Left gets W only because Forward has given it up.
  for (const Case& c : {Case{"Forward", "Z", R::Bound}, Case{"Back", "Z", R::InUse}, Case{"Back", "Space", R::InUse},
                        Case{"Back", "Escape", R::Reserved}, Case{"Back", "Up", R::Reserved}, Case{"Forward", "Z", R::Bound},
                        Case{"Left", "W", R::Bound}, Case{"Fly", "Q", R::UnknownAction}})
    EXPECT_EQ(bindings.Bind(c.Action, c.Key), c.Result) << c.Action << " on " << c.Key;
  // Back was refused four times above, and a refusal must leave the old key in place.
  EXPECT_EQ(bindings.KeyOf("Back"), "S");
  EXPECT_EQ(bindings.ActionOn("Z"), "Forward");
  EXPECT_TRUE(Plays(bindings, "Z", "W"));
  EXPECT_TRUE(Plays(bindings, "W", "A")) << "W, left by forward, now steers left";
  // A must be silenced by the map: a plain pass-through, as Up gets, would let the old key go on
  // steering left.
  EXPECT_FALSE(Plays(bindings, "A", "A")) << "the key steering left left plays nothing";
  EXPECT_TRUE(Plays(bindings, "Pad Right Trigger", "W")) << "the pad keeps its controls";
  bindings.ResetToDefaults();
  EXPECT_EQ(bindings.KeyOf("Forward"), "W");
  EXPECT_TRUE(Plays(bindings, "A", "A"));
}

class ControlBindingsStore : public ::testing::Test {
 protected:
  // Both tests of this fixture use the same path within one process, so the folder is removed
  // before as well as after each test.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("crashline_bindings_" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ControlBindingsStore, MovedKeysAreKeptInTheSettingsFileAndASwapLoadsBack) {
  {
    // The block ends this store's life before a second one opens the folder, so the values checked
    // below have to come from the saved file.
    SettingStore settings(dir);
    ControlBindings bindings;
    ASSERT_EQ(bindings.Bind("Forward", "Z"), ControlBindings::BindResult::Bound);
    ASSERT_EQ(bindings.Bind("Left", "W"), ControlBindings::BindResult::Bound);
    bindings.Store(settings);
    EXPECT_FALSE(settings.Has("Setting.Key.Back")) << "a control on its default key stores nothing";
    ASSERT_TRUE(settings.Save());
  }
  SettingStore settings(dir);
  EXPECT_EQ(settings.GetString("Setting.Key.Forward"), "Z");
  // Left is stored on W, which is Forward's default. Loading must weigh it against Forward's
  // stored Z, or the swap would be refused as a key in use.
  const ControlBindings loaded = ControlBindings::Load(settings);
  EXPECT_EQ(loaded.KeyOf("Forward"), "Z");
  EXPECT_EQ(loaded.KeyOf("Left"), "W");
  ControlBindings reset = loaded;
  reset.ResetToDefaults();
  // The store still holds the loaded Z, so storing defaults has to erase entries, not merely skip
  // them.
  reset.Store(settings);
  EXPECT_FALSE(settings.Has("Setting.Key.Forward")) << "the reset removes the moved keys";
}

TEST_F(ControlBindingsStore, AStoredKeyThatCannotBeUsedIsReportedAndLeftOut) {
  SettingStore settings(dir);
  settings.SetString("Setting.Key.Forward", "Escape");
  // No stored entry claims Space; it is taken because another control holds it by default.
  settings.SetString("Setting.Key.Back", "Space");
  settings.SetString("Setting.Key.Left", "");
  // The capture has to exist before the load, which is when the warnings are logged.
  LogCapture log;
  const ControlBindings loaded = ControlBindings::Load(settings);
  EXPECT_EQ(loaded.KeyOf("Forward"), "W");
  EXPECT_EQ(loaded.KeyOf("Back"), "S");
  EXPECT_EQ(loaded.KeyOf("Left"), "A");
  const std::string file = settings.FilePath().string();
  for (const std::string& line : {"Settings file " + file + ": Setting.Key.Forward \"Escape\" is reserved; the control stays on W",
                                  "Settings file " + file + ": Setting.Key.Back \"Space\" is taken; the control stays on S",
                                  "Settings file " + file + ": Setting.Key.Left \"\" is empty; the control stays on A"})
    EXPECT_TRUE(log.Contains(LogLevel::Warning, line)) << line;
}

}  // namespace
}  // namespace crash
