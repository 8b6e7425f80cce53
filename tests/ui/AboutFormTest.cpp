// The credits' loop and the scrolling background's cycle.

#include <gtest/gtest.h>

#include <cmath>

#include "GameFormsWorld.h"
#include "platform/widgets/WidgetRect.h"
#include "ui/AboutForm.h"
#include "ui/ScrollableBackground.h"

namespace crash {
namespace {

using test::GameFormsWorld;

// Both tests drive the real forms and components through simulated frames, 60 to a second, and
// read positions back after each run. The credits are checked for speed, for the moment they wrap
// and for where a reopened form begins. The background is checked against a formula on game time,
// so its offset depends on the clock and not on the number of frames.
TEST(AboutFormTest, TheCreditsRiseFromBelowTheScreenAndStartAgainOnceGoneAtTheTop) {
  GameFormsWorld w;
  AboutForm* about = w.Open<AboutForm>(UIFormId::AboutForm);
  ASSERT_NE(about, nullptr);
  ASSERT_NE(about->content, nullptr);
  EXPECT_FLOAT_EQ(about->InitPosition(), -360.0f) << "half a 1280 x 720 screen below the middle";
  const float start = about->content->AnchoredPosition().y;
  w.Steps(60);
  EXPECT_NEAR(about->content->AnchoredPosition().y - start, about->m_ScrollSpeed, about->m_ScrollSpeed * 0.05f)
      << "a second of scrolling";
  // The credits leave the screen once their own height plus the half screen below the middle has
  // gone by; InitPosition is negative, so subtracting it adds 360.
  const float top = about->content->SizeDelta().y - about->InitPosition();
  // A wrap shows as the position dropping back near the start. The 60 steps above have already
  // carried it past that mark, and 7200 frames, two minutes, bound the wait.
  const int frames = w.StepsUntil([&] { return about->content->AnchoredPosition().y < start + 1; }, 60 * 120);
  ASSERT_GT(frames, 0) << "the credits start again";
  EXPECT_NEAR(static_cast<float>(frames + 60) / 60.0f, (top - start) / about->m_ScrollSpeed, 0.1f)
      << "once they have risen past the top";
  w.UI().CloseUIForm(*about);
  w.Step();
  about = w.Open<AboutForm>(UIFormId::AboutForm);
  EXPECT_NEAR(about->content->AnchoredPosition().y, about->InitPosition(), about->m_ScrollSpeed / 60 + 0.01f)
      << "a reopened form starts below (one frame of scrolling since)";
}

TEST(ScrollableBackgroundTest, ATileOfTenAtTwoUnitsASecondComesBackToItsStartEveryFiveSeconds) {
  GameFormsWorld w;
  SceneObject& object = w.World().CreateObject("Background");
  object.GetNode().SetPosition({1, 2, 3});
  auto* background = object.AddComponent<ScrollableBackground>();
  background->m_TileSize = 10;
  background->m_ScrollSpeed = 2;
  const double startTime = w.World().GetTime().GameTime();
  std::vector<float> offsets;
  for (int frame = 0; frame < 60 * 11; ++frame) {
    w.Step();
    offsets.push_back(object.GetNode().Position().z - 3);
    EXPECT_FLOAT_EQ(object.GetNode().Position().x, 1);
  }
  const double elapsed = w.World().GetTime().GameTime() - startTime;
  ASSERT_NEAR(elapsed, 11.0, 0.05);
  int wraps = 0;
  for (std::size_t i = 1; i < offsets.size(); ++i) {
    EXPECT_GE(offsets[i], 0.0f);
    EXPECT_LT(offsets[i], 10.0f);
    if (offsets[i] < offsets[i - 1]) ++wraps;
  }
  // A tile of 10 at 2 units a second takes 5 s, so 11 s cross two wraps.
  EXPECT_EQ(wraps, 2) << "back at the start at 5 s and 10 s";
  const double t = w.World().GetTime().GameTime();
  // The clock is absolute, not the elapsed time: at t = 11 s the offset is 22 mod 10 = 2.
  EXPECT_NEAR(offsets.back(), std::fmod(t * 2, 10.0), 1e-3);
}

}  // namespace
}  // namespace crash
