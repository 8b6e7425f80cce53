/*
 * Tests how clips are sampled and how they are read from JSON text. The sampling tests build small
 * clips by hand and compare the angle or position at chosen times with values worked out from the
 * keys, covering times before, between and after them. The file tests feed text to the parser and
 * look either at the finished clip or at the error messages it collected. Angles are compared with
 * a small tolerance because they pass through quaternions and back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestClips.h"
#include "platform/anim/AnimationClipFile.h"

namespace crash {
namespace {

using test::MakeClip;

// A turn about Y through the keys 0 -> 90 -> 30 degrees at 0, 1, 2 s.
std::shared_ptr<AnimationClip> Turning(bool loop, float length = 2) {
  return MakeClip("Turn", length, loop, {{"Arm", {{0, {0, 0, 0}}, {1, {0, 90, 0}}, {2, {0, 30, 0}}}}});
}

// Samples the first curve, turns the forward vector by the result and reads the heading from its x
// and z. The result lies within -180 to 180 degrees, so a half turn may come out with either sign.
float YawAt(const AnimationClip& clip, float time) {
  const Quat q = clip.SampleRotation(clip.Curves.front(), time);
  const Vec3 forward = q * Vec3::Forward();
  return std::atan2(forward.x, forward.z) * kRad2Deg;
}

TEST(AnimationClipTest, InterpolatesLinearlyBetweenKeysAndHoldsOutsideThem) {
  const auto clip = Turning(false);
  const struct {
    float Time, Yaw;
  } cases[] = {{0, 0}, {0.5f, 45}, {1, 90}, {1.25f, 75}, {2, 30}, {-1, 0}, {5, 30}};
  // At 1.25 s the turn is a quarter of the way from 90 to 30, so 90 - 0.25 * 60 = 75. Times -1 and
  // 5 lie outside the keys and give the first and last key.
  for (const auto& c : cases) EXPECT_NEAR(YawAt(*clip, c.Time), c.Yaw, 0.05f) << "t = " << c.Time;
}

TEST(AnimationClipTest, LoopWrapsAndBlendsFromTheLastKeyBackToTheFirst) {
  // Length 3 with the last key at 2: the last second runs from 30 back to 0.
  const auto clip = Turning(true, 3);
  const struct {
    float Time, Yaw;
  } cases[] = {{2.5f, 15}, {3, 0}, {3.5f, 45}, {-0.5f, 15}, {7.25f, 75}};
  // Times are wrapped into the length of 3 first: -0.5 becomes 2.5, half way from 30 back to 0,
  // which is 15; 7.25 becomes 1.25 and gives 75 as in the unlooped clip.
  for (const auto& c : cases) EXPECT_NEAR(YawAt(*clip, c.Time), c.Yaw, 0.05f) << "t = " << c.Time;
}

TEST(AnimationClipTest, RotationsTakeTheShortestWayRound) {
  // From 170 to -170 degrees is 20 degrees through 180, not 340 through 0.
  const auto clip = MakeClip("Wrap", 1, false, {{"Arm", {{0, {0, 170, 0}}, {1, {0, -170, 0}}}}});
  // The absolute value is taken because 180 and -180 are the same heading.
  EXPECT_NEAR(std::fabs(YawAt(*clip, 0.5f)), 180, 0.05f);
  EXPECT_NEAR(std::fabs(YawAt(*clip, 0.25f)), 175, 0.05f);
}

TEST(AnimationClipTest, PositionsInterpolate) {
  AnimationClip clip;
  clip.Length = 1;
  // The empty braces are the rotation keys, so this curve moves the bone without turning it. A
  // quarter of the way, y is 0.1 + 0.25 * 0.2 = 0.15 and z is 0.25 * 0.2 = 0.05.
  clip.Curves.push_back({"Pelvis", {}, {{0, {0, 0.1f, 0}}, {1, {0, 0.3f, 0.2f}}}});
  const Vec3 p = clip.SamplePosition(clip.Curves.front(), 0.25f);
  EXPECT_NEAR(p.y, 0.15f, 1e-5f);
  EXPECT_NEAR(p.z, 0.05f, 1e-5f);
}

TEST(AnimationClipFileTest, ReadsCurvesEventsAndEulerKeys) {
  std::vector<std::string> errors;
  const auto clip = ParseAnimationClip(R"({"length": 2, "loop": true,
    "events": [{"time": 0.5, "function": "BikeSound"}],
    "curves": [{"bone": "Arm", "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]], "position": [[0, 1, 2, 3]]}]})",
                                       "Wave", "Animations/Wave.clip.json", errors);
  ASSERT_TRUE(clip) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(clip->Name, "Wave");
  EXPECT_TRUE(clip->Loop);
  ASSERT_EQ(clip->Events.size(), 1u);
  EXPECT_EQ(clip->Events[0].Function, "BikeSound");
  const BoneCurve* arm = clip->FindCurve("Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_LT(Angle(arm->Rotations[1].Value, Quat::Euler(0, 90, 0)), 0.01f);
  // Each key row starts with its time, so [0, 1, 2, 3] is the position (1, 2, 3) at time 0.
  EXPECT_EQ(arm->Positions[0].Value, (Vec3{1, 2, 3}));
}

TEST(AnimationClipFileTest, ReportsEachProblemWithFileAndPlace) {
  // The wanted text is a fragment of a message, so a case can pin just the place or just the
  // reason. The last three cases separate the number limits: 1e999 is too large even for a double
  // and fails as JSON, while 1e300 and 1e39 are valid JSON but exceed a float, whose largest value
  // is about 3.4e38.
  const struct {
    const char* Text;
    const char* Problem;
  } cases[] = {
      {"{", "Animations/Bad.clip.json: not valid JSON"},
      {R"({"loop": true, "curves": []})", "Animations/Bad.clip.json: missing \"length\""},
      {R"({"length": 0, "curves": []})", "length: must be above 0"},
      {R"({"length": 1, "curves": [], "lenght": 2})", "unknown key \"lenght\""},
      {R"({"length": 1, "curves": [{"bone": "A", "rotation": [[0, 1, 2]]}]})",
       "curves[0].rotation[0]: expected [t, x, y, z] (seconds, Euler degrees), got array of 3"},
      {R"({"length": 1, "curves": [{"bone": "A", "rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})",
       "curves[0].rotation[1]: time 0.200000 does not come after the previous key"},
      {R"({"length": 1, "curves": [{"bone": "A", "rotation": [[2, 0, 0, 0]]}]})", "is outside 0..length"},
      {R"({"length": 1, "curves": [{"bone": "A"}]})", "curves[0]: needs \"rotation\" or \"position\" keys"},
      {R"({"length": 1, "curves": [{"bone": "A", "rotation": [[0, 0, 0, 0]]}, {"bone": "A", "rotation": [[0, 0, 0, 0]]}]})",
       "curves[1]: bone \"A\" has a second curve"},
      {R"({"length": 1, "curves": [], "events": [{"time": 0.5, "function": ""}]})", "events[0]: the function name is empty"},
      {R"({"length": 1e999, "curves": []})", "Animations/Bad.clip.json: not valid JSON: number overflow"},
      {R"({"length": 1e300, "curves": []})", "length: expected number, got number beyond a float's range"},
      {R"({"length": 1, "curves": [{"bone": "A", "rotation": [[0, 1e39, 0, 0]]}]})",
       "curves[0].rotation[0]: expected [t, x, y, z] (seconds, Euler degrees), got array of 4"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseAnimationClip(c.Text, "Bad", "Animations/Bad.clip.json", errors)) << c.Text;
    bool found = false;
    // Searches every message, since one text can hold more than one problem and the wanted one
    // need not come first.
    for (const std::string& e : errors) found = found || e.find(c.Problem) != std::string::npos;
    EXPECT_TRUE(found) << c.Text << "\n  wanted: " << c.Problem << "\n  got: " << (errors.empty() ? "(none)" : errors.front());
  }
}

}  // namespace
}  // namespace crash
