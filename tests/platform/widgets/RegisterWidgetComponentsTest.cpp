// Layout files build widgets through the registry: every type is there, and fields may come in
// any order.

#include <gtest/gtest.h>

#include "WidgetWorld.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/widgets/RegisterWidgetComponents.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/WidgetSlider.h"
#include "platform/widgets/WidgetText.h"
#include "platform/widgets/WidgetToggle.h"
#include "platform/widgets/WidgetToggleGroup.h"

namespace crash {
namespace {

using test::WidgetWorld;

// Builds widgets the way a layout file does: by type name and named fields, through the component
// registry. The fixture registers the widget types before each test, and its helper finds a type's
// description, creates the component, attaches it to an object and then sets the fields in the
// order given. The tests then use the finished widgets through a simulated world, with pointer
// moves, presses and frame steps. They check that fields depending on each other, or on a
// component added later, still end in the right state.
class RegisterWidgetComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterWidgetComponents(); }

  // Adds a component by type name and sets fields the way the file loader does.
  Component& Build(SceneObject& o, const std::string& type, const std::vector<std::pair<std::string, FieldValue>>& fields) {
    const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type);
    EXPECT_NE(info, nullptr) << type;
    Component& c = *o.AttachComponent(info->Create());
    // Fields are set one at a time on a component that is already attached, so the list's order is
    // the order the component sees. An unknown field name fails the test but the remaining fields
    // are still set.
    for (const auto& [name, value] : fields) {
      const FieldInfo* field = info->FindField(name);
      EXPECT_NE(field, nullptr) << type << "." << name;
      if (field) field->Set(c, value);
    }
    return c;
  }

  WidgetWorld w;
};

TEST_F(RegisterWidgetComponentsTest, EveryWidgetTypeIsRegistered) {
  for (const char* type : {"WidgetRect", "WidgetCanvas", "WidgetHitTester", "WidgetGroup", "WidgetImage", "WidgetText",
                           "WidgetButton", "WidgetToggle", "WidgetToggleGroup", "WidgetSlider"})
    EXPECT_NE(ComponentRegistry::Instance().Find(type), nullptr) << type;
}

TEST_F(RegisterWidgetComponentsTest, ALayoutBuildsAWorkingButton) {
  struct Target : Component {
    int Clicks = 0;
    void Awake() override { OnMessage("OnStart", [this](const std::string&) { ++Clicks; }); }
  };
  // The form stands outside the canvas, since a click reaches it as a message and not through the
  // widget tree.
  Target& form = *w.world.CreateObject("Form").AddComponent<Target>();
  SceneObject& o = w.world.CreateObject("Start", w.root);
  // With both anchors and the pivot at the lower-left corner the button covers x 100 to 300 and y
  // 100 to 180, so its centre is the point (200, 140) pressed below.
  Build(o, "WidgetRect", {{"anchorMin", Vec2{0, 0}}, {"anchorMax", Vec2{0, 0}}, {"pivot", Vec2{0, 0}},
                          {"anchoredPosition", Vec2{100, 100}}, {"sizeDelta", Vec2{200, 80}}});
  Build(o, "WidgetImage", {{"sprite", std::string("Button")}, {"type", 1}, {"color", Color{0.2f, 0.6f, 1, 1}}});
  // A fade of zero applies the pressed tint at once, which lets the test compare it straight after
  // the press.
  auto& button = static_cast<WidgetButton&>(Build(
      o, "WidgetButton",
      {{"onClickTargets", std::vector<SceneObject*>{&form.Object()}}, {"onClickMessages", std::vector<std::string>{"OnStart"}},
       {"pressedColor", Color{0.5f, 0.5f, 0.5f, 1}}, {"fadeDuration", 0.0f}}));
  SceneObject& label = w.world.CreateObject("Label", &o);
  // The label stretches over the whole button. Its text is not a raycast target, so it does not
  // take the press meant for the button beneath it.
  Build(label, "WidgetRect", {{"anchorMin", Vec2{0, 0}}, {"anchorMax", Vec2{1, 1}}, {"sizeDelta", Vec2{0, 0}}});
  auto& text = static_cast<WidgetText&>(
      Build(label, "WidgetText", {{"text", std::string("开始")}, {"fontSize", 30.0f}, {"alignment", 4}, {"raycastTarget", false}}));

  // Enum fields come as plain integers: 1 has to arrive as Sliced here, and 4 as MiddleCenter
  // below.
  EXPECT_EQ(o.GetComponent<WidgetImage>()->Type, ImageType::Sliced);
  EXPECT_NE(o.GetComponent<WidgetImage>()->GetSprite(), nullptr);
  EXPECT_EQ(text.Alignment, TextAlignment::MiddleCenter);
  w.MoveTo({200, 140});
  w.Press();
  EXPECT_EQ(o.GetComponent<WidgetImage>()->Tint(), button.PressedColor);
  w.Release();
  EXPECT_EQ(form.Clicks, 1);
}

TEST_F(RegisterWidgetComponentsTest, SliderFieldsMayComeInAnyOrder) {
  SceneObject& o = w.AddRect("Volume", *w.root, {0, 0}, {200, 20});
  Build(o, "WidgetImage", {});
  // The value 7 comes before the maximum of 10. Clamping it on arrival against the default range
  // of 0 to 1 would lose it, so the range must be applied once all fields are in.
  auto& slider = static_cast<WidgetSlider&>(
      Build(o, "WidgetSlider", {{"value", 7.0f}, {"wholeNumbers", true}, {"maxValue", 10.0f}, {"direction", 2}}));
  w.Step();
  EXPECT_FLOAT_EQ(slider.Value(), 7);
  EXPECT_EQ(slider.Direction, SliderDirection::BottomToTop);
}

TEST_F(RegisterWidgetComponentsTest, ToggleJoinsTheGroupItNamesOnceAllIsRead) {
  SceneObject& groupObject = w.world.CreateObject("Group", w.root);
  SceneObject& a = w.AddRect("A", *w.root, {-100, 0}, {50, 50});
  SceneObject& b = w.AddRect("B", *w.root, {100, 0}, {50, 50});
  // The field names the group's object, which has no group component yet. The toggle can therefore
  // find its group only later, by the time the step below has run.
  auto& ta = static_cast<WidgetToggle&>(Build(a, "WidgetToggle", {{"group", &groupObject}, {"isOn", true}}));
  auto& tb = static_cast<WidgetToggle&>(Build(b, "WidgetToggle", {{"group", &groupObject}, {"isOn", false}}));
  Build(groupObject, "WidgetToggleGroup", {{"allowSwitchOff", false}});  // the group's component comes last
  w.Step();
  tb.SetIsOn(true);
  EXPECT_FALSE(ta.IsOn());
  EXPECT_EQ(ta.Group(), groupObject.GetComponent<WidgetToggleGroup>());
}

}  // namespace
}  // namespace crash
