// The on-screen stick driven through the real pointer: the ball follows within the radius, the
// readings, release, canvas scaling, keyboard fallback, and letting go when disabled.

#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/widgets/WidgetWorld.h"

namespace crash {
namespace {

using test::WidgetWorld;

// Checks an on-screen stick by steering a simulated pointer or holding keys, then comparing the
// offset the stick reports, its direction as a fraction of the radius, and the ball node's own
// position. The fixture builds one stick and ball in a widget world; tests place the pointer
// through HoldAt or by hand, or step frames with a key down. Pointer targets are mostly given in
// the stick's units and turned into screen points by the stick itself, and vectors are compared
// per component within a small tolerance.
void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

class VirtualJoystickTest : public ::testing::Test {
 protected:
  VirtualJoystickTest() {
    // A 200-unit stick at the lower left with a 60-unit ball resting at its centre.
    WidgetImage& base = w.AddImage("joystick", *w.root, {-400, -200}, {200, 200});
    WidgetImage& ball = w.AddImage("ControlBall", base.Object(), {0, 0}, {60, 60});
    stick = base.Object().AddComponent<VirtualJoystick>();
    stick->SetBall(&ball.Object());
    w.Step();
  }
  // Reads the node rather than the stick, so a stick that reports an offset without moving its
  // ball is caught. The value includes the ball's rest position and equals BallOffset only when
  // that rest is the centre.
  Vec2 BallLocal() {
    const Vec3 p = stick->Ball()->GetNode().LocalPosition();
    return {p.x, p.y};
  }
  /// Presses at the ball and drags the pointer to `offset` from the stick's centre.
  void HoldAt(Vec2 offset) {
    w.MoveTo(stick->ScreenPointForOffset({}));
    w.Press();
    w.MoveTo(stick->ScreenPointForOffset(offset));
  }

  WidgetWorld w;
  VirtualJoystick* stick = nullptr;
};

struct DragCase {
  const char* Name;
  Vec2 Pointer;    // from the stick's centre, in its units
  Vec2 Ball;       // where the ball ends up
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.Name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring a second Test base.
class VirtualJoystickDrag : public VirtualJoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(VirtualJoystickDrag, BallFollowsThePointerWithinTheRadius) {
  HoldAt(GetParam().Pointer);
  EXPECT_TRUE(stick->IsHeld());
  ExpectNear(stick->BallOffset(), GetParam().Ball);
  ExpectNear(BallLocal(), GetParam().Ball);
  // The 200-unit stick bounds its ball at 100 units here, so an offset of {30, -20} reads as {0.3,
  // -0.2}.
  ExpectNear(stick->Direction(), GetParam().Ball * (1.0f / 100));
  EXPECT_LE(stick->Direction().Length(), 1 + 1e-5f);
}

// Pointers beyond the rim keep their direction and are scaled to length 100. FarDownLeft is {-60,
// -240}, about 247.39 long, so a factor of about 0.4042 gives {-24.25, -97.01}.
INSTANTIATE_TEST_SUITE_P(Cases, VirtualJoystickDrag,
                         ::testing::Values(DragCase{"Inside", {30, -20}, {30, -20}},
                                           DragCase{"OnTheRim", {0, 100}, {0, 100}},
                                           DragCase{"FarRight", {400, 0}, {100, 0}},
                                           DragCase{"FarDiagonal", {300, 300}, {70.7107f, 70.7107f}},
                                           DragCase{"FarDownLeft", {-60, -80 * 3}, {-24.2536f, -97.0143f}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VirtualJoystickTest, PressingPutsTheBallUnderTheFingerAtOnce) {
  w.MoveTo(stick->ScreenPointForOffset({40, 10}));
  w.Press();
  ExpectNear(stick->BallOffset(), {40, 10});
}

TEST_F(VirtualJoystickTest, ReleaseSnapsTheBallBackToRest) {
  HoldAt({80, 40});
  w.Release();
  EXPECT_FALSE(stick->IsHeld());
  ExpectNear(stick->BallOffset(), {0, 0});
  ExpectNear(BallLocal(), {0, 0});
  ExpectNear(stick->Direction(), {0, 0});
  // The laid-out rectangle agrees with the node once the layout has run again.
  w.Step();
  ExpectNear(BallLocal(), {0, 0});
}

TEST_F(VirtualJoystickTest, AnExplicitRadiusBoundsTheBall) {
  stick->Radius = 50;
  HoldAt({0, -200});
  ExpectNear(stick->BallOffset(), {0, -50});
  // The direction is measured against the explicit radius as well: -50 / 50 = -1, not -50 / 100.
  ExpectNear(stick->Direction(), {0, -1});
}

TEST_F(VirtualJoystickTest, OffsetsAreInTheSticksUnitsWhateverTheScreen) {
  w.world.GetInput().SetScreenSize(2560, 1440);  // two screen pixels per unit
  w.Step();
  HoldAt({30, 0});
  ExpectNear(stick->BallOffset(), {30, 0});
  const Vec2 rest = stick->ScreenPointForOffset({});
  EXPECT_NEAR((stick->ScreenPointForOffset({30, 0}) - rest).x, 60, 1e-3f);
}

TEST_F(VirtualJoystickTest, ABallRestingOffCentreKeepsItsRest) {
  stick->Ball()->GetComponent<WidgetRect>()->SetAnchoredPosition({10, 20});
  // Handing over the same ball again after moving it makes {10, 20} its rest. Offsets stay
  // relative to the stick's centre, so the node ends at rest plus offset: {10 + 25, 20 + 0}.
  stick->SetBall(stick->Ball());
  HoldAt({25, 0});
  ExpectNear(stick->BallOffset(), {25, 0});
  ExpectNear(BallLocal(), {35, 20});
  w.Release();
  ExpectNear(BallLocal(), {10, 20});
}

TEST_F(VirtualJoystickTest, KeysMoveTheBallWhileNoFingerHoldsIt) {
  w.Step([](Input& in) { in.PressKey("D"); });
  for (int i = 0; i < 30; ++i) w.Step();
  // The bound is below 1 because the key's effect may build up over frames; the exact checks that
  // follow tie the ball to whatever direction has been reached.
  EXPECT_GT(stick->Direction().x, 0.9f);
  EXPECT_NEAR(stick->BallOffset().x, stick->Direction().x * 100, 1e-3f);
  EXPECT_NEAR(BallLocal().x, stick->BallOffset().x, 1e-3f);
  w.Step([](Input& in) { in.ReleaseKey("D"); });
  for (int i = 0; i < 30; ++i) w.Step();
  ExpectNear(stick->BallOffset(), {0, 0});
  ExpectNear(BallLocal(), {0, 0});
}

TEST_F(VirtualJoystickTest, DiagonalKeysStayInsideTheRadius) {
  w.Step([](Input& in) {
    in.PressKey("W");
    in.PressKey("A");
  });
  for (int i = 0; i < 60; ++i) w.Step();
  // Two full axes would make a vector about 1.414 long, so a length of 1 shows the pair is limited
  // together, not each axis alone.
  EXPECT_NEAR(stick->Direction().Length(), 1, 1e-4f);
  EXPECT_LT(stick->Direction().x, 0);
  EXPECT_GT(stick->Direction().y, 0);
}

TEST_F(VirtualJoystickTest, AFingerOverridesTheKeysAndKeysAreIgnoredWhenTurnedOff) {
  stick->KeyboardFallback = false;
  w.Step([](Input& in) { in.PressKey("Right"); });
  for (int i = 0; i < 30; ++i) w.Step();
  ExpectNear(stick->BallOffset(), {0, 0});
  stick->KeyboardFallback = true;
  // The Right key is still down and counts again from here, so an x of 0 under the finger shows
  // that the key adds nothing to a held stick.
  HoldAt({0, 50});
  for (int i = 0; i < 5; ++i) w.Step();
  ExpectNear(stick->BallOffset(), {0, 50});
}

TEST_F(VirtualJoystickTest, DeactivatingWhileHeldLetsGo) {
  HoldAt({60, 0});
  stick->Object().SetActive(false);
  // Checked without a step in between: the stick has to let go during the deactivation itself, not
  // in a later update.
  EXPECT_FALSE(stick->IsHeld());
  ExpectNear(stick->Direction(), {0, 0});
  stick->Object().SetActive(true);
  w.Step();
  ExpectNear(BallLocal(), {0, 0});
}

TEST_F(VirtualJoystickTest, AStickWithoutABallReadsZero) {
  stick->SetBall(nullptr);
  w.MoveTo(stick->GetComponent<WidgetRect>()->ScreenCenter() + Vec2{30, 0});
  w.Press();
  ExpectNear(stick->Direction(), {0, 0});
}

}  // namespace
}  // namespace crash
