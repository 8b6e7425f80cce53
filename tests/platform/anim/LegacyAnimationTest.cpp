/*
 * Tests the simpler player that runs clips by name, without states or parameters. The fixture
 * gives a box with a lid two clips, one that ends and one that loops, and the tests advance the
 * player by hand and read the lid's yaw. They cover stopping at the end, speed, events, the
 * default clip and unknown names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestClips.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

using test::MakeClip;

float Yaw(const SceneObject& o) { return 2 * std::atan2(o.GetNode().LocalRotation().y, o.GetNode().LocalRotation().w) * kRad2Deg; }

struct Pings : Component {
  int Count = 0;
  void Awake() override { OnMessage("Ping", [this](const std::string&) { ++Count; }); }
};

class LegacyAnimationTest : public ::testing::Test {
 protected:
  LegacyAnimationTest() {
    auto open = MakeClip("Open", 1, false, {{"Lid", {{0, {0, 0, 0}}, {1, {0, 90, 0}}}}});
    // The event is at the clip's full length, so it is missed if playback stops before the final
    // moment is checked for events.
    open->Events.push_back({1, "Ping", ""});
    player->AddClip(open);
    // The lid turns to 170 in the first second and back in the second. Staying below 180 keeps the
    // shortest way round in the intended direction.
    player->AddClip(MakeClip("Spin", 2, true, {{"Lid", {{0, {0, 0, 0}}, {1, {0, 170, 0}}}}}));
  }
  World world;
  SceneObject& box = world.CreateObject("Box");
  SceneObject& lid = world.CreateObject("Lid", &box);
  LegacyAnimation* player = box.AddComponent<LegacyAnimation>();
};

TEST_F(LegacyAnimationTest, PlaysANamedClipAndStopsHoldingTheLastFrame) {
  auto* pings = box.AddComponent<Pings>();
  EXPECT_FALSE(player->IsPlaying());
  ASSERT_TRUE(player->Play("Open"));
  EXPECT_TRUE(player->IsPlaying("Open"));
  EXPECT_FALSE(player->IsPlaying("Spin"));
  player->Advance(0.5f);
  EXPECT_NEAR(Yaw(lid), 45, 0.01f);
  player->Advance(0.6f);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_NEAR(Yaw(lid), 90, 0.01f);
  EXPECT_EQ(pings->Count, 1);  // the event at the very end fires once
  player->Advance(1);
  EXPECT_EQ(pings->Count, 1);
}

TEST_F(LegacyAnimationTest, ALoopKeepsPlayingAndSpeedScalesIt) {
  player->Play("Spin");
  player->Speed = 0.5f;
  player->Advance(4.5f);  // 2.25 s of a 2 s loop
  EXPECT_TRUE(player->IsPlaying("Spin"));
  // 4.5 s at half speed is 2.25 s, which wraps to 0.25 s into the lap: 0.25 * 170 = 42.5.
  EXPECT_NEAR(Yaw(lid), 42.5f, 0.01f);
  player->Stop();
  player->Advance(1);
  EXPECT_NEAR(Yaw(lid), 42.5f, 0.01f);
}

TEST_F(LegacyAnimationTest, DefaultClipPlaysOnEnableAndUnknownClipsAreWarned) {
  player->DefaultClip = "Spin";
  // The player was enabled before DefaultClip was set, so the box is switched off and on to enable
  // it again.
  box.SetActive(false);
  box.SetActive(true);
  EXPECT_TRUE(player->IsPlaying("Spin"));
  LogCapture log;
  EXPECT_FALSE(player->Play("Close"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LegacyAnimation on \"Box\": Play: there is no clip \"Close\""));
  // A failed Play leaves the running clip alone.
  EXPECT_TRUE(player->IsPlaying("Spin"));
}

}  // namespace
}  // namespace crash
