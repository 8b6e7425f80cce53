// The video badge shows only while the advertising service enables badges.

#include "ads/VideoIcon.h"

#include <gtest/gtest.h>

#include "AdsWorld.h"

namespace crash {
namespace {

using test::AdsWorld;

// Attaches the badge component to fresh scene objects and reads whether they stay active. The
// decision is taken when the component first becomes active in the scene, so the service and its
// flag must be set up before that.
TEST(VideoIconTest, TheBadgeStaysOnlyWhileBadgesAreEnabled) {
  AdsWorld w;
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    w.Ad->SetRewardIconEnable(enabled);
    SceneObject& badge = w.Services.World.CreateObject("Badge");
    badge.AddComponent<VideoIcon>();
    EXPECT_EQ(badge.ActiveSelf(), enabled);
  }
}

TEST(VideoIconTest, WithoutAnAdvertisingServiceTheBadgeHides) {
  AdsWorld w;
  w.Ad->SetRewardIconEnable(true);
  // Replaces the service with null after the flag was enabled, so the earlier setting cannot keep
  // the badge visible.
  GameEntry::InitCustomComponents(*w.Services.BuiltinData, nullptr);
  SceneObject& badge = w.Services.World.CreateObject("Badge");
  badge.AddComponent<VideoIcon>();
  EXPECT_FALSE(badge.ActiveSelf());
}

TEST(VideoIconTest, ABadgeCreatedInactiveDecidesWhenItIsFirstShown) {
  AdsWorld w;
  SceneObject& button = w.Services.World.CreateObject("Button");
  button.SetActive(false);
  SceneObject& badge = w.Services.World.CreateObject("Badge", &button);
  badge.AddComponent<VideoIcon>();
  // Set after the component was added but before the button is shown, so a decision made at the
  // first showing sees it.
  w.Ad->SetRewardIconEnable(true);
  button.SetActive(true);
  EXPECT_TRUE(badge.ActiveInHierarchy());
}

}  // namespace
}  // namespace crash
