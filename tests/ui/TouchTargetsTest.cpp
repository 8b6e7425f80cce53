// Every button, toggle, list entry and stick of the forms a player meets can be hit with a
// finger on a phone: on a 2400 × 1080 screen of 400 dots per inch (a 6.6-inch phone held
// sideways), a finger anywhere within 4.5 mm of a target's centre, across and up and down (a
// 9 mm target), lands on that target and not on a neighbour. The hit test is the pointer
// dispatcher's own, with its minimum box for the screen's density.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFormsWorld.h"
#include "data/Constant.h"
#include "flow/ProcedureMain.h"
#include "flow/ProcedureMenu.h"
#include "platform/widgets/PointerClickListener.h"
#include "platform/widgets/PointerDownListener.h"
#include "platform/widgets/PointerUpListener.h"
#include "platform/widgets/WidgetGraphic.h"
#include "ui/GameForm.h"

namespace crash {
namespace {

using test::GameFormsWorld;

constexpr int kPhoneWidth = 2400, kPhoneHeight = 1080;
constexpr float kPhoneDotsPerInch = 400;

/// The object that answers a press at `hit`: the nearest one up the chain with a listener.
const SceneObject* Answerer(const SceneObject* hit) {
  for (const SceneObject* o = hit; o; o = o->Parent()) {
    bool listens = false;
    o->ForEachEnabled<PointerClickListener>([&](PointerClickListener&) { listens = true; });
    o->ForEachEnabled<PointerDownListener>([&](PointerDownListener&) { listens = true; });
    o->ForEachEnabled<PointerUpListener>([&](PointerUpListener&) { listens = true; });
    if (listens) return o;
  }
  return nullptr;
}

/// The shown objects under `root` that answer presses.
void CollectTargets(SceneObject& root, std::vector<SceneObject*>& out) {
  if (!root.ActiveInHierarchy()) return;
  if (Answerer(&root) == &root && root.GetComponent<WidgetRect>()) out.push_back(&root);
  for (SceneObject* child : root.Children()) CollectTargets(*child, out);
}

class TouchTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.World().GetInput().SetScreenSize(kPhoneWidth, kPhoneHeight);
    w.World().GetService<PointerEvents>()->SetScreenDensity(kPhoneDotsPerInch);
  }

  /// Checks every target of `form` (at least `atLeast` of them) with fingers 4.5 mm off centre.
  void CheckTargets(const std::string& name, UGuiForm* form, std::size_t atLeast) {
    ASSERT_NE(form, nullptr) << name;
    w.Steps(30);  // the fade in
    std::vector<SceneObject*> targets;
    CollectTargets(form->Object(), targets);
    EXPECT_GE(targets.size(), atLeast) << name;
    const PointerEvents& pointer = *w.World().GetService<PointerEvents>();
    const float reach = (PointerEvents::kMinimumHitMillimetres / 2 - 0.1f) / 25.4f * kPhoneDotsPerInch;
    for (SceneObject* target : targets) {
      const Vec2 centre = target->GetComponent<WidgetRect>()->ScreenCenter();
      for (const Vec2 offset : {Vec2{0, 0}, Vec2{reach, 0}, Vec2{-reach, 0}, Vec2{0, reach}, Vec2{0, -reach}}) {
        const WidgetGraphic* hit = pointer.HitTest(centre + offset);
        const SceneObject* answer = hit ? Answerer(&hit->Object()) : nullptr;
        EXPECT_EQ(answer, target) << name << ": a finger " << offset.x << ", " << offset.y << " px off the centre of "
                                  << target->Path() << " lands on " << (hit ? hit->Object().Path() : "nothing");
      }
    }
  }

  GameFormsWorld w;
  ProcedureMenu menu;
  ProcedureMain main;
};

TEST_F(TouchTargetsTest, MenuAndSelectionForms) {
  CheckTargets("MenuForm", w.Open<UGuiForm>(UIFormId::MenuForm, &menu), 5);
  w.Player().SetNewestLevel(3);
  CheckTargets("SelectLevelForm", w.Open<UGuiForm>(UIFormId::SelectLevelForm, &menu), 4);
  CheckTargets("SelectVehicleForm", w.Open<UGuiForm>(UIFormId::SelectVehicleForm, &menu), 5);
}

TEST_F(TouchTargetsTest, InGameFormOfEachVehicle) {
  const std::pair<const char*, std::size_t> vehicles[] = {{"MotorBike", 2}, {"Bike", 2}, {"Car", 4}, {"FlyChair", 3}};
  for (const auto& [vehicle, atLeast] : vehicles) {
    w.Nodes().Set(Constant::DataNode::CurrentVehicle, std::string(vehicle));
    GameForm* form = w.Open<GameForm>(UIFormId::GameForm, &main);
    CheckTargets(std::string("GameForm ") + vehicle, form, atLeast);
    if (form) w.UI().CloseUIForm(*form);
    w.Step();
  }
}

TEST_F(TouchTargetsTest, ResultAndPauseForms) {
  w.Nodes().Set(Constant::DataNode::CurrentVehicle, std::string("MotorBike"));
  for (const auto& [id, name, atLeast] : {std::tuple{UIFormId::PauseForm, "PauseForm", 4},
                                          std::tuple{UIFormId::WinForm, "WinForm", 2},
                                          std::tuple{UIFormId::LoseForm, "LoseForm", 3},
                                          std::tuple{UIFormId::AdFailForm, "AdFailForm", 2}}) {
    UGuiForm* form = w.Open<UGuiForm>(id, &main);
    CheckTargets(name, form, static_cast<std::size_t>(atLeast));
    if (form) w.UI().CloseUIForm(*form);
    w.Steps(30);
  }
}

}  // namespace
}  // namespace crash
