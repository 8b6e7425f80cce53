// The replay's panel: its buttons are found under the player's pointer where they are drawn,
// and after a take-over the panel goes and the notice shows for its time.

#include <gtest/gtest.h>

#include "app/ReplayBar.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

TEST(ReplayBar, ButtonsAreFoundWhereTheyAreDrawnUntilATakeOver) {
  World overlay;
  overlay.GetInput().SetScreenSize(1280, 720);
  ReplayBar bar(overlay);
  bar.Show({}, 1.0f / 60);
  // A row of six 116-pixel buttons 128 apart, centred low in the middle of the screen.
  const struct {
    Vec2 At;
    std::optional<ReplayCommand> Is;
  } cases[] = {{{320, 143}, ReplayCommand::Slow},  {{448, 143}, ReplayCommand::Normal}, {{576, 143}, ReplayCommand::Fast},
               {{704, 143}, ReplayCommand::Pause}, {{832, 143}, ReplayCommand::Camera}, {{960, 143}, ReplayCommand::Leave},
               {{640, 143}, std::nullopt},         {{640, 500}, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(bar.ButtonAt(c.At), c.Is) << c.At.x << ", " << c.At.y;

  bar.TakeOver();
  EXPECT_EQ(bar.ButtonAt({576, 143}), std::nullopt) << "the panel goes with the replay";
  const SceneObject* notice = overlay.Find("ReplayBar/TakeOver");
  ASSERT_NE(notice, nullptr);
  bar.Show({.TakenOver = true}, 1.0f);
  bar.Show({.TakenOver = true}, 1.5f);
  EXPECT_TRUE(notice->ActiveSelf()) << "shown for " << ReplayBar::kTakeOverSeconds << " s";
  bar.Show({.TakenOver = true}, 1.0f);
  EXPECT_FALSE(notice->ActiveSelf());
}

}  // namespace
}  // namespace crash
