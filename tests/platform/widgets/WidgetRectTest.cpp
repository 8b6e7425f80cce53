// Rectangles: anchors, pivots, nesting, canvas scaling, and the node the rectangle drives.

#include <gtest/gtest.h>

#include <functional>

#include "WidgetWorld.h"
#include "platform/engine/Node.h"
#include "platform/widgets/WidgetLayout.h"

namespace crash {
namespace {

using test::WidgetWorld;

// Checks rectangle layout against screen boxes worked out by hand. Tests build rectangles in a
// WidgetWorld and read the result in two ways: from ScreenBox, which answers from the current
// anchors, pivot and sizes without a frame, and from the scene node, which the layout pass writes
// during a frame. Node positions are therefore read after Step or a direct WidgetLayout::Apply,
// while boxes may be read at once. The later tests cover the traffic between the two: screen
// changes, hidden widgets, partial layout, and nodes moved or turned by game code.
void ExpectBox(const WidgetBox& box, Vec2 min, Vec2 size) {
  EXPECT_NEAR(box.Min.x, min.x, 1e-3f);
  EXPECT_NEAR(box.Min.y, min.y, 1e-3f);
  EXPECT_NEAR(box.Size.x, size.x, 1e-3f);
  EXPECT_NEAR(box.Size.y, size.y, 1e-3f);
}

// One placement: the inputs of a rectangle directly under the root canvas and the box they must
// give. Where the anchors coincide, SizeDelta is the size itself; where they lie apart, it is
// added to the distance between them, so a negative value insets the rectangle.
struct LayoutCase {
  const char* Name;
  Vec2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
  Vec2 ScreenMin, ScreenSize;  // on the 1280×720 screen
};

class WidgetRectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WidgetRectLayout, PlacesTheRectangleOnTheScreen) {
  const LayoutCase& c = GetParam();
  WidgetWorld w;
  WidgetRect& rect = WidgetRect::Ensure(w.world.CreateObject("R", w.root));
  rect.SetAnchorMin(c.AnchorMin);
  rect.SetAnchorMax(c.AnchorMax);
  rect.SetPivot(c.Pivot);
  rect.SetAnchoredPosition(c.AnchoredPosition);
  rect.SetSizeDelta(c.SizeDelta);
  ExpectBox(rect.ScreenBox(), c.ScreenMin, c.ScreenSize);
}

// StretchedWithInsets: the anchors span 1280×720 and the delta (-40, -20) leaves 1240×700, which
// the middle pivot centres at (20, 10). PinnedTopRight: the pivot lands on (1280 - 10, 720 - 20) =
// (1270, 700), and the box reaches 50 and 60 back from it to (1220, 640).
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetRectLayout,
    ::testing::Values(
        LayoutCase{"CentredFixedSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310}, {200, 100}},
        LayoutCase{"PinnedBottomLeftWithPivotAtCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20}, {50, 60}},
        LayoutCase{"PinnedTopRightWithPivotAtCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}, {1220, 640}, {50, 60}},
        LayoutCase{"PivotMovesTheBoxNotThePoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 100}, {540, 360}, {100, 100}},
        LayoutCase{"StretchedWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10}, {1240, 700}},
        LayoutCase{"StretchedAcrossTheBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {0, 30}, {1280, 80}},
        LayoutCase{"StretchedRightHalf", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {640, 0}, {640, 720}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WidgetRect, NestedRectanglesFollowTheirParents) {
  WidgetWorld w;
  SceneObject& panel = w.AddRect("Panel", *w.root, {100, 50}, {400, 200});  // screen (540, 210) to (940, 510)
  WidgetRect& strip = WidgetRect::Ensure(w.world.CreateObject("Strip", &panel));
  strip.SetAnchorMin({0, 1});
  strip.SetAnchorMax({1, 1});
  strip.SetPivot({0.5f, 1});
  strip.SetSizeDelta({-20, 40});  // across the top, 10 in from each side
  // The dot keeps the default middle pivot, so it sits centred on the strip's lower left corner:
  // (550, 470) less half of 10 gives (545, 465).
  WidgetRect& dot = WidgetRect::Ensure(w.world.CreateObject("Dot", &strip.Object()));
  dot.SetAnchorMin({0, 0});
  dot.SetAnchorMax({0, 0});
  dot.SetSizeDelta({10, 10});
  ExpectBox(strip.ScreenBox(), {550, 470}, {380, 40});
  ExpectBox(dot.ScreenBox(), {545, 465}, {10, 10});

  // Resizing the panel moves and resizes what is anchored to it.
  panel.GetComponent<WidgetRect>()->SetSizeDelta({600, 200});
  // The panel grows about its middle at x = 740, so its left edge goes from 540 to 440. The strip
  // follows at 450 with 600 - 20 = 580, and the dot, two levels down, moves by the same 100.
  ExpectBox(strip.ScreenBox(), {450, 470}, {580, 40});
  ExpectBox(dot.ScreenBox(), {445, 465}, {10, 10});
}

// Match chooses between the width ratio (0) and the height ratio (1). At 2560×720 these are 2 and
// 1; halfway gives their geometric mean, √2, not 1.5.
struct ScaleCase {
  int ScreenWidth, ScreenHeight;
  float Match;
  float Scale;
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, ScalesTheReferenceResolutionToTheScreen) {
  const ScaleCase& c = GetParam();
  WidgetWorld w;
  w.world.GetInput().SetScreenSize(c.ScreenWidth, c.ScreenHeight);
  WidgetCanvas& canvas = *w.root->GetComponent<WidgetCanvas>();
  canvas.MatchWidthOrHeight = c.Match;
  EXPECT_NEAR(canvas.ScaleFactor(), c.Scale, 1e-4f);

  // The canvas covers the screen in reference pixels; a widget's world position is in screen pixels.
  WidgetRect& rootRect = *w.root->GetComponent<WidgetRect>();
  // At 1920×1080 the scale is 1.5 and the canvas still measures 1280×720, since 1280 × 1.5 = 1920.
  // Its size differs from the reference only when the screen's shape does.
  EXPECT_NEAR(rootRect.Size().x * c.Scale, c.ScreenWidth, 1e-2f);
  EXPECT_NEAR(rootRect.Size().y * c.Scale, c.ScreenHeight, 1e-2f);
  SceneObject& corner = w.AddRect("Corner", *w.root, {0, 0}, {100, 50});
  WidgetRect& rect = *corner.GetComponent<WidgetRect>();
  rect.SetAnchorMin({1, 0});
  rect.SetAnchorMax({1, 0});
  rect.SetPivot({1, 0});
  w.Step();
  // The widget's size is in reference pixels, so the scale applies to it: at 1.5 the 100×50 corner
  // covers 150×75 and starts at 1920 - 150 = 1770.
  ExpectBox(rect.ScreenBox(), {c.ScreenWidth - 100 * c.Scale, 0}, {100 * c.Scale, 50 * c.Scale});
  // A node stands at its rectangle's pivot, here the lower right corner, hence the screen's full
  // width.
  EXPECT_NEAR(corner.GetNode().Position().x, static_cast<float>(c.ScreenWidth), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScaleCase{1280, 720, 0.5f, 1}, ScaleCase{1920, 1080, 0.5f, 1.5f},
                                           ScaleCase{2560, 720, 0, 2}, ScaleCase{2560, 720, 1, 1},
                                           ScaleCase{2560, 720, 0.5f, 1.41421356f}, ScaleCase{640, 360, 0.5f, 0.5f}));

TEST(WidgetRect, ScreenSizeChangesReachTheNodesAtTheNextLayout) {
  WidgetWorld w;
  SceneObject& o = w.AddRect("R", *w.root, {0, 0}, {100, 100});
  w.Step();
  EXPECT_NEAR(o.GetNode().Position().x, 640, 1e-3f);
  w.world.GetInput().SetScreenSize(1920, 1080);
  w.Step();
  EXPECT_NEAR(o.GetNode().Position().x, 960, 1e-3f);
  EXPECT_NEAR(o.GetNode().Position().y, 540, 1e-3f);
}

// The layout pass visits only active widgets: a hidden form must still come back where the
// current screen puts it, and rectangles destroyed meanwhile (some never woken) must leave it.
TEST(WidgetRect, AHiddenWidgetCatchesUpWithTheScreenWhenShownAndDestroyedOnesLeaveTheLayout) {
  WidgetWorld w;
  SceneObject& form = w.AddRect("Form", *w.root, {0, 0}, {200, 200});
  SceneObject& button = w.AddRect("Button", form, {50, 0}, {40, 40});
  w.Step();
  form.SetActive(false);
  // Created under a hidden form, so it is never active before it is destroyed.
  SceneObject& neverShown = w.AddRect("NeverShown", form, {0, 0}, {10, 10});
  w.world.GetInput().SetScreenSize(1920, 1080);
  w.Step();
  w.world.Destroy(neverShown);
  // Made and destroyed with no frame between, so the layout never gets to run on it while it is
  // wanted.
  w.world.Destroy(w.AddRect("Gone", *w.root, {0, 0}, {10, 10}));
  w.Step();
  form.SetActive(true);
  w.Step();
  // The button is 50 reference pixels right of the form's centre; at the new scale of 1.5 that is
  // 75 screen pixels, so x = 960 + 75 = 1035.
  EXPECT_NEAR(button.GetNode().Position().x, 960 + 50 * 1.5f, 1e-2f);
  EXPECT_NEAR(button.GetNode().Position().y, 540, 1e-2f);
}

// The layout pass lays out only what a change reaches: a panel's new width reaches a row
// stretched across it and the label pinned to the row's right end; a moved label, itself; a new
// screen, everything; nothing changed, nothing.
TEST(WidgetRect, TheLayoutPassLaysOutWhatAChangeReachesAndWalksNoUnchangedTree) {
  WidgetWorld w;
  SceneObject& panel = w.AddRect("Panel", *w.root, {0, 0}, {-100, -100});
  panel.GetComponent<WidgetRect>()->SetAnchorMin({0, 0});
  panel.GetComponent<WidgetRect>()->SetAnchorMax({1, 1});  // 1180 × 620 in the middle
  SceneObject& row = w.AddRect("Row", panel, {0, 0}, {0, 50});
  WidgetRect& rowRect = *row.GetComponent<WidgetRect>();
  rowRect.SetAnchorMin({0, 1});
  rowRect.SetAnchorMax({1, 1});
  rowRect.SetPivot({0.5f, 1});  // across the panel's top
  SceneObject& label = w.AddRect("Label", row, {-10, 0}, {40, 20});
  WidgetRect& labelRect = *label.GetComponent<WidgetRect>();
  labelRect.SetAnchorMin({1, 0.5f});
  labelRect.SetAnchorMax({1, 0.5f});
  labelRect.SetPivot({1, 0.5f});  // 10 from the row's right end
  // Lets the first layouts finish, so that the "nothing" case starts with no change pending and
  // can expect 0.
  w.Step();
  w.Step();
  // The cases build on each other, so their order matters. At first the panel spans x 50 to 1230
  // with its top at 670: the label's pivot is 10 in from the right, at 1220 = 640 + 580, and half
  // the row's height down, at 645. Narrowing the panel by 200 takes 100 off each side, hence 480.
  // The screen change expects 4: canvas, panel, row and label.
  const struct {
    const char* change;
    std::function<void()> apply;
    int laidOut;
    Vec2 labelOnScreen;
  } cases[] = {
      {"nothing", [] {}, 0, {640 + 580, 670 - 25}},
      {"the panel's width", [&] { panel.GetComponent<WidgetRect>()->SetSizeDelta({-300, -100}); }, 2, {640 + 480, 670 - 25}},
      {"nothing again", [] {}, 0, {640 + 480, 670 - 25}},
      {"the label's parent", [&] { label.SetParent(&panel, false); }, 1, {640 + 480, 360}},
      {"the screen", [&] { w.world.GetInput().SetScreenSize(2560, 1440); }, 4, {1280 + 2 * 480, 720}},
  };
  for (const auto& c : cases) {
    c.apply();
    // Apply is called directly instead of through a frame because its return value, the number of
    // rectangles laid out, is what is being tested.
    EXPECT_EQ(WidgetLayout::Apply(w.world), c.laidOut) << c.change;
    EXPECT_NEAR(label.GetNode().Position().x, c.labelOnScreen.x, 1e-3f) << c.change;
    EXPECT_NEAR(label.GetNode().Position().y, c.labelOnScreen.y, 1e-3f) << c.change;
  }
}

TEST(WidgetRect, NodeMovedByGameCodeBecomesTheAnchoredPosition) {
  WidgetWorld w;
  SceneObject& knob = w.AddRect("Knob", *w.root, {0, 0}, {40, 40});
  w.Step();  // started
  knob.GetNode().SetPosition({700, 400, 0});  // a stick knob dragged to the pointer
  // Read before the next frame: the node's move must already show as 700 - 640 = 60 from the
  // centre. The frame after that must keep the knob there, not restore the old position.
  EXPECT_NEAR(knob.GetComponent<WidgetRect>()->AnchoredPosition().x, 60, 1e-3f);
  w.Step();
  EXPECT_NEAR(knob.GetNode().Position().x, 700, 1e-3f);
  EXPECT_NEAR(knob.GetNode().Position().y, 400, 1e-3f);
  ExpectBox(knob.GetComponent<WidgetRect>()->ScreenBox(), {680, 380}, {40, 40});
}

TEST(WidgetRect, NodeValuesBeforeTheFirstFrameDoNotOverrideTheRectangle) {
  WidgetWorld w;
  SceneObject& o = w.AddRect("R", *w.root, {30, 0}, {40, 40});
  o.GetNode().SetLocalPosition({0, 0, 5});  // as a template's node section would
  w.Step();
  // Until the widget has started, the rectangle decides x and y, so the node's 0 gives way to 30;
  // z is not the rectangle's to set and stays 5.
  EXPECT_NEAR(o.GetNode().LocalPosition().x, 30, 1e-3f);
  EXPECT_NEAR(o.GetNode().LocalPosition().z, 5, 1e-3f);
}

TEST(WidgetRect, RotatedRectangleHitTestsInItsOwnSpace) {
  WidgetWorld w;
  SceneObject& bar = w.AddRect("Bar", *w.root, {0, 0}, {200, 20});
  bar.GetNode().SetLocalEulerAngles({0, 0, 90});
  WidgetRect& rect = *bar.GetComponent<WidgetRect>();
  // Turned by 90 degrees, the 200×20 bar stands upright, 100 up and down from the centre but only
  // 10 to each side. So 90 up hits and 90 to the right misses, the reverse of the unturned bar.
  // ScreenBox gives the upright bounds.
  EXPECT_TRUE(rect.ContainsScreenPoint(WidgetWorld::FromCentre({0, 90})));
  EXPECT_FALSE(rect.ContainsScreenPoint(WidgetWorld::FromCentre({90, 0})));
  ExpectBox(rect.ScreenBox(), {630, 260}, {20, 200});
}

}  // namespace
}  // namespace crash
