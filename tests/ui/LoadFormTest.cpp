// The loading screen over a scene change: what it shows and when it goes.

#include "ui/LoadForm.h"

#include <gtest/gtest.h>

#include "FormWorld.h"
#include "flow/ProcedureChangeScene.h"
#include "platform/widgets/WidgetText.h"

namespace crash {
namespace {

using test::FormWorld;

// Each test sets `change.LoadProgress` by hand. The form gets the procedure as its open context
// and reads the value from there.
class LoadFormTest : public ::testing::Test {
 protected:
  LoadForm* Open() { return w.Open<LoadForm>(static_cast<int>(UIFormId::LoadForm), &change); }
  std::string Shown(const LoadForm& form) const { return form.progress->Text(); }
  /// Frames until the form is no longer open, at most `limit`.
  int FramesUntilClosed(const LoadForm& form, int limit) {
    // Steps before it looks, so a success is at least 1. The -1 at the limit fails every lower
    // bound the tests set.
    for (int frame = 1; frame <= limit; ++frame) {
      w.Step();
      if (!w.IsOpen(form)) return frame;
    }
    return -1;
  }

  FormWorld w;
  ProcedureChangeScene change;
};

TEST_F(LoadFormTest, TheGamesLayoutBuildsWithItsFields) {
  LogCapture log;
  LoadForm* form = Open();
  ASSERT_NE(form, nullptr);
  // The streamed message is evaluated only when the expectation fails.
  EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << log.Entries().front().Message;
  ASSERT_NE(form->progress, nullptr);
  ASSERT_NE(form->progressFill, nullptr);
  EXPECT_EQ(form->delay, 1.0f);
  EXPECT_EQ(form->Object().Parent(), &w.UI().GetUIGroup("Popup")->Object()) << "drawn over the in-game form";
}

TEST_F(LoadFormTest, ShowsThePercentageAndFillsTheBarWhileLoading) {
  struct Case {
    float Progress;
    const char* Text;
  };
  LoadForm* form = Open();
  ASSERT_NE(form, nullptr);
  // The last case pins the rounding: 12.3456789 comes out with seven significant digits as
  // 12.34568, while whole values such as 10 carry no decimals.
  for (const Case& c : {Case{0, "0%"}, Case{0.375f, "37.5%"}, Case{0.1f, "10%"}, Case{0.123456789f, "12.34568%"}}) {
    change.LoadProgress = c.Progress;
    w.Step();
    EXPECT_EQ(Shown(*form), c.Text);
    EXPECT_FLOAT_EQ(form->progressFill->AnchorMax().x, c.Progress);
  }
  w.Steps(300);
  EXPECT_TRUE(w.IsOpen(*form)) << "a load that never completes leaves the form open";
}

TEST_F(LoadFormTest, ASceneLoadedWithinAFrameShowsAHundredPercentAndClosesASecondLater) {
  // Set before opening, so the very first frame already sees a finished load.
  change.LoadProgress = 1;
  LoadForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Shown(*form), "100%");
  const int frames = FramesUntilClosed(*form, 120);
  EXPECT_GE(frames, 58);
  EXPECT_LE(frames, 60) << "one second of game time after the open frame";
}

TEST_F(LoadFormTest, ReopeningForTheNextChangeWaitsForThatLoad) {
  change.LoadProgress = 1;
  LoadForm* form = Open();
  ASSERT_GT(FramesUntilClosed(*form, 120), 0);

  // Lowered before the form reopens. A finished state or countdown kept from the first opening
  // would close it within the 120 frames below.
  change.LoadProgress = 0.2f;
  ASSERT_EQ(Open(), form) << "the pooled instance";
  w.Steps(120);
  EXPECT_TRUE(w.IsOpen(*form));
  EXPECT_EQ(Shown(*form), "20%");
  change.LoadProgress = 1;
  const int frames = FramesUntilClosed(*form, 120);
  // One frame more than after a fresh open, because no opening frame has used up part of the delay
  // here.
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61);
}

TEST_F(LoadFormTest, TheDelayCountsGameTime) {
  change.LoadProgress = 1;
  LoadForm* form = Open();
  w.World().GetTime().SetTimeScale(0.5f);
  const int frames = FramesUntilClosed(*form, 240);
  // Half speed doubles the count: 58 to 60 frames become 116 to 120.
  EXPECT_GE(frames, 116);
  EXPECT_LE(frames, 120);
}

TEST_F(LoadFormTest, OpenedWithoutTheProcedureItSaysSoAndClosesAfterItsDelay) {
  LogCapture log;
  LoadForm* form = w.Open<LoadForm>(static_cast<int>(UIFormId::LoadForm), nullptr);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadForm opened without the scene-change procedure"));
  EXPECT_GT(FramesUntilClosed(*form, 120), 0);
}

}  // namespace
}  // namespace crash
