// Pictures of every form as a player sees it over the menu scene, drawn offscreen through the
// game's own renderer (SDL's offscreen driver and Mesa), for people to look at: they are written
// to the temporary folder "crashline_form_pictures". Each picture also checks that the form's key
// widgets lie on the screen and that the form draws something there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFormsWorld.h"
#include "data/Constant.h"
#include "flow/EventOpenResult.h"
#include "flow/ProcedureMain.h"
#include "flow/ProcedureMenu.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/framework/SceneFileLoader.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/render/WindowDisplay.h"
#include "platform/widgets/gl/WidgetRenderer.h"
#include "platform/widgets/WidgetText.h"
#include "ads/NativeMsgReceiver.h"
#include "support/OffscreenWindow.h"
#include "ui/GameForm.h"

namespace crash {
namespace {

namespace fs = std::filesystem;
using test::GameFormsWorld;

// Each test opens one or more forms in a world that already holds the menu scene and hands them to
// Picture, which draws world and widgets into the offscreen window, saves the capture and checks
// where the named widgets lie. The window comes first and the world last, and they are torn down
// in the opposite order. The two procedures serve only as the contexts the forms are opened with.
class FormPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The same 1280×720 is repeated in Picture, for the widget renderer and for the screen box, so
    // the three must change together.
    std::unique_ptr<Window> window = test::OpenOffscreenWindow(1280, 720, error);
    // The skip leaves SetUp with all three pointers still null. GoogleTest then passes over the
    // test body but still runs TearDown, where resetting a null pointer does nothing.
    if (!window) GTEST_SKIP() << "no GL context for pictures: " << error;
    display = std::make_unique<WindowDisplay>(std::move(window));
    widgets = std::make_unique<WidgetRenderer>();
    RegisterRenderComponents();
    w = std::make_unique<GameFormsWorld>();
    FrameworkRoot::Current()->Loader().LoadScene("Scenes/Menu.scene", w->World(), w->World().CreateScene("Menu"));
  }
  void TearDown() override {
    // The display owns the window, so it goes last, after the world and the widget renderer that
    // were drawn into it.
    w.reset();
    widgets.reset();
    display.reset();
  }

  /// Runs the fades to their end, draws a frame and writes it as `name`.png; checks that each
  /// widget at `paths` (below the open form `form`) lies on the screen.
  void Picture(const std::string& name, UGuiForm& form, const std::vector<std::string>& paths) {
    // 40 frames of 1/60 s are about 0.67 s of fading.
    w->Steps(40);
    // The drawing runs inside the frame, the world first and the widgets second, so that the form
    // lies over the scene.
    w->World().Frame(1.0f / 60.0f, [&] {
      display->Draw(w->World());
      widgets->Render(w->World(), 1280, 720);
    });
    // Taken before Present, since GL leaves a back buffer's contents undefined after a swap.
    const std::optional<Image> image = display->Capture();
    // A failed ASSERT returns from this helper only; the calling test goes on to its next
    // statement.
    ASSERT_TRUE(image && !image->Empty()) << name;
    const fs::path folder = fs::temp_directory_path() / "crashline_form_pictures";
    fs::create_directories(folder);
    EXPECT_TRUE(Screenshot::WritePng((folder / (name + ".png")).string(), *image)) << name;
    display->Present();
    const WidgetBox screen{{0, 0}, {1280, 720}};
    for (const std::string& path : paths) {
      SceneObject* widget = form.Object().FindChild(path);
      ASSERT_NE(widget, nullptr) << name << ": " << path;
      const WidgetBox box = widget->GetComponent<WidgetRect>()->ScreenBox();
      // Two opposite corners are enough for an upright box: a widget reaching from x 1200 to 1300
      // fails through its Max corner.
      EXPECT_TRUE(screen.Contains(box.Min) && screen.Contains(box.Max())) << name << ": " << path << " leaves the screen";
    }
  }

  std::unique_ptr<WindowDisplay> display;
  std::unique_ptr<WidgetRenderer> widgets;
  std::unique_ptr<GameFormsWorld> w;
  ProcedureMenu menu;
  ProcedureMain main;
};

TEST_F(FormPicturesTest, Menu) {
  UGuiForm* form = w->Open<UGuiForm>(UIFormId::MenuForm, &menu);
  Picture("MenuForm", *form, {"Title", "SurvivalButton", "ChallengeButton", "SoundButton", "Links/ContactButton"});
}

TEST_F(FormPicturesTest, LevelList) {
  w->Player().SetNewestLevel(3);
  // The keys count levels from 0, so "0" and "1" hold the best times of levels 1 and 2.
  w->Settings().SetFloat(std::string(Constant::Data::HeighScoreKey) + "0", 48.3f);
  w->Settings().SetFloat(std::string(Constant::Data::HeighScoreKey) + "1", 75.9f);
  UGuiForm* form = w->Open<UGuiForm>(UIFormId::SelectLevelForm, &menu);
  Picture("SelectLevelForm", *form, {"Header/Back", "Content"});
}

TEST_F(FormPicturesTest, VehicleList) {
  w->Settings().SetBool("Bike", true);
  UGuiForm* form = w->Open<UGuiForm>(UIFormId::SelectVehicleForm, &menu);
  Picture("SelectVehicleForm", *form, {"Header/Back", "Content"});
}

TEST_F(FormPicturesTest, InGameFormOfEachVehicle) {
  struct Case {
    const char* Vehicle;
    std::vector<std::string> Controls;
  };
  const Case cases[] = {
      {"MotorBike", {"MotorBikeControl/MotorStick"}},
      {"Bike", {"BikeControl/BikeStickBase"}},
      {"Car", {"CarControl/JoystickController", "CarControl/SpeedUp", "CarControl/SlowDown"}},
      {"FlyChair", {"FlyChairControl/ChairStick", "FlyChairControl/FlyButton"}},
  };
  for (const Case& c : cases) {
    w->Nodes().Set(Constant::DataNode::CurrentVehicle, std::string(c.Vehicle));
    // Set again in every round, because an open uses the revive flag up and the next form would
    // otherwise start its clock at 0.
    w->Nodes().Set(Constant::DataNode::IsReLife, true);
    w->Nodes().Set(Constant::DataNode::ReLifeTimer, 83.4f);
    GameForm* form = w->Open<GameForm>(UIFormId::GameForm, &main);
    ASSERT_NE(form, nullptr) << c.Vehicle;
    std::vector<std::string> paths{"PauseButton", "ClockPanel", "Compass"};
    paths.insert(paths.end(), c.Controls.begin(), c.Controls.end());
    Picture(std::string("GameForm_") + c.Vehicle, *form, paths);
    // 83.4 s is 1 minute 23.4 seconds, with the fraction dropped. The clock stands still because
    // no level is running; had it counted Picture's 41 frames, it would be at about 84.1 s and
    // read 00:01:24.
    EXPECT_EQ(form->m_ClockText->Text(), "00:01:23");
    // One world serves all four vehicles, so this form has to be gone before the next one opens.
    w->UI().CloseUIForm(*form);
    w->Step();
  }
}

TEST_F(FormPicturesTest, Pause) {
  w->Nodes().Set(Constant::DataNode::CurrentVehicle, std::string("MotorBike"));
  // Opened first so that the pause panel is pictured over the ride's own controls.
  w->Open<GameForm>(UIFormId::GameForm, &main);
  UGuiForm* form = w->Open<UGuiForm>(UIFormId::PauseForm, &main);
  Picture("PauseForm", *form, {"Panel/ContinueButton", "Panel/RestartButton", "Panel/MenuButton", "Panel/CloseButton"});
}

TEST_F(FormPicturesTest, Win) {
  w->Nodes().Set(Constant::DataNode::CurrentVehicle, std::string("MotorBike"));
  w->Nodes().Set(Constant::DataNode::IsReLife, true);
  w->Nodes().Set(Constant::DataNode::ReLifeTimer, 42.7f);
  w->Open<GameForm>(UIFormId::GameForm, &main);
  // The test does not open the win form itself: the game form answers this event, and the win form
  // is there after the next step.
  w->FireNow<EventOpenResult>();
  w->Step();
  UGuiForm* form = w->Find<UGuiForm>(UIFormId::WinForm);
  ASSERT_NE(form, nullptr);
  Picture("WinForm", *form, {"Panel/Time", "Panel/ContinueButton", "Panel/BackButton"});
}

TEST_F(FormPicturesTest, LoseAndTheVideoFailureAboveIt) {
  w->Nodes().Set(Constant::DataNode::CurrentVehicle, std::string("MotorBike"));
  w->Open<GameForm>(UIFormId::GameForm, &main);
  UGuiForm* lose = w->Open<UGuiForm>(UIFormId::LoseForm, &main);
  Picture("LoseForm", *lose, {"Panel/ReviveButton", "Panel/RestartButton", "Panel/BackButton"});
  // The notice is reached through the receiver's failure call, as the lose form stays open beneath
  // it.
  auto* receiver = w->World().CreateObject("Framework receiver").AddComponent<NativeMsgReceiver>();
  receiver->OnRewardedVideoAdFail();
  w->Step();
  UGuiForm* notice = w->Find<UGuiForm>(UIFormId::AdFailForm);
  ASSERT_NE(notice, nullptr);
  Picture("AdFailForm", *notice, {"Panel/OkButton", "Panel/CloseButton"});
}

TEST_F(FormPicturesTest, ThreeChoices) {
  UGuiForm* form = w->Open<UGuiForm>(UIFormId::SelectForm);
  Picture("SelectForm", *form, {"Panel/FirstButton", "Panel/SecondButton", "Panel/ThirdButton", "Panel/BackButton"});
}

}  // namespace
}  // namespace crash
