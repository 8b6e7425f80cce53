/*
 * Runs FindVoiceToReplace over a table of busy voices and a newcomer's priority, to pin down which
 * voice gives way and when none does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/VoicePriority.h"

namespace crash {
namespace {

TEST(VoicePriorityTest, ChoosesWhichVoiceGivesWay) {
  struct Case {
    const char* Name;
    std::vector<BusyVoice> Busy;
    int NewPriority;
    // Index into Busy, or -1 when no voice may be replaced. Between equal priorities the smaller
    // second number goes first: 2 before 5.
    int Expected;
  };
  const Case cases[] = {
      {"lowest priority below the new one", {{30, 0, false}, {10, 1, false}, {20, 2, false}}, 25, 1},
      {"oldest among equal lowest", {{10, 5, false}, {10, 2, false}, {40, 0, false}}, 20, 1},
      {"equal priority never replaces", {{20, 0, false}, {20, 1, false}}, 20, -1},
      {"more important voices all stay", {{50, 0, false}, {60, 1, false}}, 10, -1},
      {"a fading-out voice goes first, whatever its priority", {{5, 0, false}, {90, 1, true}}, 10, 1},
      {"a fading-out voice even makes way for a less important one", {{90, 0, true}}, 1, 0},
      {"no busy voices", {}, 10, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindVoiceToReplace(c.Busy, c.NewPriority), c.Expected) << c.Name;
}

}  // namespace
}  // namespace crash
