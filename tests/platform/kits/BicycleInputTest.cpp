// The bicycle's two ways in: the keyboard writes the control hub while its keys are used and
// leaves a held stick alone otherwise; the on-screen stick writes it while held and clears every
// input when let go.

#include <gtest/gtest.h>

#include "platform/kits/BicycleControlHub.h"
#include "platform/kits/BicycleKeyboard.h"
#include "platform/kits/BicycleStick.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/widgets/WidgetWorld.h"

namespace crash::test {
namespace {

// Drives the on-screen stick and the keyboard through simulated frames and reads the result from
// the control hub's fields. The fixture puts the hub, the keyboard component and the stick on
// separate objects of one world and hands the hub to neither writer. Tests queue key or pointer
// input, step the world so the components run, then check the hub. GoogleTest builds a new fixture
// for each test, so no held key or flag carries over.
class BicycleInputTest : public ::testing::Test {
 protected:
  BicycleInputTest() {
    hub = w.world.CreateObject("gameScenario").AddComponent<BicycleControlHub>();
    w.world.CreateObject("Keys").AddComponent<BicycleKeyboard>();
    WidgetImage& base = w.AddImage("BikeStick", *w.root, {-400, -200}, {200, 200});
    WidgetImage& ball = w.AddImage("Ball", base.Object(), {0, 0}, {60, 60});
    stick = base.Object().AddComponent<VirtualJoystick>();
    stick->SetBall(&ball.Object());
    stick->KeyboardFallback = false;
    base.Object().AddComponent<BicycleStick>();
    w.Step();
  }
  // The key changes in the first step and the rest run without new input, so 30 frames means 30
  // steps in all. A pressed key stays down after the return until a call with `down` false.
  void Hold(const char* key, bool down, int frames = 1) {
    w.Step([&](Input& in) { down ? in.PressKey(key) : in.ReleaseKey(key); });
    for (int i = 1; i < frames; ++i) w.Step();
  }

  WidgetWorld w;
  BicycleControlHub* hub = nullptr;
  VirtualJoystick* stick = nullptr;
};

struct KeyCase {
  const char* Key;
  // A pointer to member, so one test body can read whichever axis the case names.
  float BicycleControlHub::*Axis;
  float Value;
};

class BicycleKeyTest : public BicycleInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BicycleKeyTest, EachRidingKeyWritesItsInputAndLettingGoPutsItBack) {
  const KeyCase& c = GetParam();
  Hold(c.Key, true, 30);
  EXPECT_NEAR(hub->*c.Axis, c.Value, 1e-3) << c.Key;
  Hold(c.Key, false, 30);
  // Compared exactly, unlike the pressed value: the axis has to reach 0 within the 30 frames, not
  // just come close.
  EXPECT_EQ(hub->*c.Axis, 0) << c.Key;
}

INSTANTIATE_TEST_SUITE_P(Keys, BicycleKeyTest,
                         ::testing::Values(KeyCase{"W", &BicycleControlHub::Vertical, 1},
                                           KeyCase{"Down", &BicycleControlHub::Vertical, -1},
                                           KeyCase{"A", &BicycleControlHub::Horizontal, -1},
                                           KeyCase{"Right", &BicycleControlHub::Horizontal, 1},
                                           KeyCase{"I", &BicycleControlHub::VerticalMassShift, 1},
                                           KeyCase{"K", &BicycleControlHub::VerticalMassShift, -1},
                                           KeyCase{"J", &BicycleControlHub::HorizontalMassShift, -1},
                                           KeyCase{"L", &BicycleControlHub::HorizontalMassShift, 1}));

TEST_F(BicycleInputTest, BrakeReverseAndTheRestartRequests) {
  Hold("X", true);
  EXPECT_TRUE(hub->rearBrakeOn);
  Hold("X", false);
  EXPECT_FALSE(hub->rearBrakeOn);
  Hold("C", true);
  EXPECT_TRUE(hub->reverse);
  Hold("C", false);
  Hold("R", true);
  EXPECT_TRUE(hub->restartBike);
  // The fixture adds no bicycle to act on the request, so the flag must outlast the key.
  Hold("R", false);
  EXPECT_TRUE(hub->restartBike) << "a request stays until the bicycle has acted on it";
  Hold("T", true);
  EXPECT_TRUE(hub->fullRestartBike);
}

TEST_F(BicycleInputTest, TheStickWritesWhileHeldAndTheIdleKeyboardLeavesItAlone) {
  w.MoveTo(stick->ScreenPointForOffset({}));
  w.Press();
  // The expected values imply a full reach of 100: 50 / 100 = 0.5 across and 80 / 100 = 0.8 up.
  w.MoveTo(stick->ScreenPointForOffset({50, 80}));
  w.Step();
  EXPECT_NEAR(hub->Horizontal, 0.5f, 1e-3);
  EXPECT_NEAR(hub->Vertical, 0.8f, 1e-3);
  // The keyboard component runs in these frames too with no key down; if it wrote zeros while
  // idle, Vertical would drop here.
  for (int i = 0; i < 10; ++i) w.Step();
  EXPECT_NEAR(hub->Vertical, 0.8f, 1e-3);
}

TEST_F(BicycleInputTest, LettingTheStickGoClearsEveryInput) {
  w.MoveTo(stick->ScreenPointForOffset({}));
  w.Press();
  w.MoveTo(stick->ScreenPointForOffset({0, 80}));
  w.Step();
  // Set by hand because the drag only moves the stick's own axes; otherwise the checks below would
  // have nothing to see cleared.
  hub->rearBrakeOn = hub->reverse = true;
  hub->VerticalMassShift = 1;
  w.Release();
  w.Step();
  EXPECT_EQ(hub->Vertical, 0);
  EXPECT_EQ(hub->Horizontal, 0);
  EXPECT_EQ(hub->VerticalMassShift, 0);
  EXPECT_FALSE(hub->rearBrakeOn);
  EXPECT_FALSE(hub->reverse);
}

}  // namespace
}  // namespace crash::test
