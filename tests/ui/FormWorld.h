#pragma once
// The game's services over a copy of the game's assets with a test form added: the UI groups
// "Main" (depth 0), "Popup" (1) and "Top" (2) with the game's group helper, the pointer events,
// a 1280×720 screen, and helpers that open forms by id and feed the pointer through the real
// input layer, a frame at a time.
//
// The test form's layout "TestForm" has its own drawing layer at sort order 5, a nested layer 2
// above it ("Panel/Inner"), an inactive nested layer 4 above it ("Hidden"), a common button
// ("Panel/Ok") bound to OnOk, a plain button ("Panel/Plain") bound to OnPlain and a text
// ("Panel/Label"), and covers the screen's middle. Its rows in the "UIForm" table, after the
// game's own:
//   200 Main, one instance    201 Popup, several    202 Top, several    203 Main, several, pausing

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/AssetFolder.h"
#include "data/GameServicesFixture.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/framework/UIFormService.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/RegisterWidgetComponents.h"
#include "platform/widgets/WidgetAssets.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetText.h"
#include "ui/FormBinding.h"
#include "ui/RegisterUIComponents.h"
#include "ui/UGuiForm.h"
#include "ui/UGuiGroupHelper.h"
#include "ui/UIExtension.h"

namespace crash::test {

/// A form that counts what its layout's widgets call.
class TestForm : public UGuiForm {
 public:
  WidgetText* label = nullptr;
  SceneObject* panel = nullptr;
  int OkPresses = 0;
  int PlainPresses = 0;
  std::vector<float> Volumes;
  std::vector<bool> Switches;

  void OnOk() { ++OkPresses; }
  void OnPlain() { ++PlainPresses; }
  void OnVolume(float volume) { Volumes.push_back(volume); }
  void OnSwitch(bool on) { Switches.push_back(on); }

  static void Register() {
    FormBinding::Register<TestForm>("TestForm")
        .Widget("label", &TestForm::label)
        .Widget("panel", &TestForm::panel)
        .Handler("OnOk", &TestForm::OnOk)
        .Handler("OnPlain", &TestForm::OnPlain)
        .Handler("OnVolume", &TestForm::OnVolume)
        .Handler("OnSwitch", &TestForm::OnSwitch);
  }
};

inline constexpr int kTestForm = 200;
inline constexpr int kTestPopup = 201;
inline constexpr int kTestTop = 202;
inline constexpr int kTestPausing = 203;

inline constexpr const char* kTestFormLayout = R"({"name": "TestForm",
 "components": [
   {"type": "WidgetRect"},
   {"type": "WidgetCanvas", "sortOrder": 5},
   {"type": "TestForm", "label": "Panel/Label", "panel": "Panel"}],
 "children": [
   {"name": "Panel", "components": [
      {"type": "WidgetRect", "sizeDelta": [600, 360]},
      {"type": "WidgetImage", "sprite": "Panel", "imageType": "Sliced", "color": "#203050e0"}],
    "children": [
      {"name": "Label", "components": [
         {"type": "WidgetRect", "anchoredPosition": [0, 110], "sizeDelta": [520, 80]},
         {"type": "WidgetText", "text": "开始游戏", "fontSize": 56, "alignment": "MiddleCenter", "color": "#ffffff",
          "raycastTarget": false}]},
      {"name": "Ok", "components": [
         {"type": "WidgetRect", "anchoredPosition": [-130, -90], "sizeDelta": [220, 90]},
         {"type": "WidgetImage", "sprite": "Button", "imageType": "Sliced", "color": "#ff8a1f"},
         {"type": "CommonButton", "onClickTargets": ["."], "onClickMessages": ["OnOk"], "clickSound": 1}]},
      {"name": "Plain", "components": [
         {"type": "WidgetRect", "anchoredPosition": [130, -90], "sizeDelta": [220, 90]},
         {"type": "WidgetImage", "sprite": "Button", "imageType": "Sliced", "color": "#3aa0ff"},
         {"type": "WidgetButton", "onClickTargets": ["."], "onClickMessages": ["OnPlain"]}]},
      {"name": "Inner", "components": [
         {"type": "WidgetRect", "anchoredPosition": [0, 0], "sizeDelta": [10, 10]},
         {"type": "WidgetCanvas", "sortOrder": 7, "overrideSorting": true}]}
    ]},
   {"name": "Hidden", "active": false, "components": [
      {"type": "WidgetRect"},
      {"type": "WidgetCanvas", "sortOrder": 9, "overrideSorting": true}]}
 ]})";

/// The test form's rows, after the game's own.
inline constexpr const char* kTestFormRows =
    "\t200\ttest\tTestForm\tMain\tFalse\tFalse\n"
    "\t201\ttest popup\tTestForm\tPopup\tTrue\tFalse\n"
    "\t202\ttest top\tTestForm\tTop\tTrue\tFalse\n"
    "\t203\ttest pausing\tTestForm\tMain\tTrue\tTrue\n";

/// Writes the test form's layout into an asset folder holding a copy of the game's assets, and
/// its rows into the copy's "UIForm" table.
inline void AddTestForm(const AssetFolder& assets) {
  assets.Write("UI/UIForms/TestForm.tmpl", kTestFormLayout);
  std::ifstream table(assets.GameMain() / "DataTables" / "UIForm.txt", std::ios::binary);
  std::ostringstream text;
  text << table.rdbuf();
  assets.Write("DataTables/UIForm.txt", text.str() + kTestFormRows);
}

class FormWorld {
 public:
  FormWorld() : Services(MakeAssets(Assets)) {
    RegisterWidgetComponents();
    RegisterUIComponents();
    TestForm::Register();
    WidgetAssets::SetAssetsRoot(Assets.Root().string());
    Services.LoadTables({"UIForm", "UISound"});
    UGuiGroupHelper::InstallIn(UI());
    UI().AddUIGroup("Main", 0);
    UI().AddUIGroup("Popup", 1);
    UI().AddUIGroup("Top", 2);
    World().GetInput().SetScreenSize(1280, 720);
    Pointer = &World().AddService(std::make_unique<PointerEvents>(World()), PointerEvents::kFrameOrder);
  }

  crash::World& World() { return Services.World; }
  UIFormService& UI() { return Services.Framework->UI(); }
  SilentAudioBackend& Audio() { return static_cast<SilentAudioBackend&>(Services.Framework->Audio()); }

  /// Opens the form of that id and runs the frame in which it opens; null when it did not.
  template <class F = TestForm> F* Open(int uiFormId, FormContext context = {}) {
    const std::optional<int> serialId = UIExtension::OpenUIForm(UI(), uiFormId, context);
    if (!serialId) return nullptr;
    Step();
    return dynamic_cast<F*>(UI().GetUIForm(*serialId));
  }

  /// One frame of 1/60 s whose input is fed by `feed`.
  void Step(const std::function<void(Input&)>& feed = {}) {
    World().GetInput().BeginFrame();
    if (feed) feed(World().GetInput());
    World().Frame(1.0f / 60.0f);
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
  void MoveTo(Vec2 p) { Step([&](Input& in) { in.MovePointer(p); }); }
  void Press() { Step([&](Input& in) { in.PressPointer(0); }); }
  void Release() { Step([&](Input& in) { in.ReleasePointer(0); }); }
  void ClickAt(Vec2 p) {
    MoveTo(p);
    Press();
    Release();
  }
  /// The screen centre of a widget of the form, by path below its root.
  static Vec2 CentreOf(UGuiForm& form, std::string_view path) {
    return form.Object().FindChild(path)->GetComponent<WidgetRect>()->ScreenCenter();
  }
  bool IsOpen(const UGuiForm& form) { return form.Available() && UI().HasUIForm(form.SerialId()); }

  AssetFolder Assets{true};
  GameServices Services;
  PointerEvents* Pointer = nullptr;

 private:
  static std::filesystem::path MakeAssets(const AssetFolder& assets) {
    AddTestForm(assets);
    return assets.Root();
  }
};

}  // namespace crash::test
