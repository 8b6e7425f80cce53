/*
 * Checks the maths that turns a sound's place relative to a listener into gain, stereo pan and ear
 * levels, and the lookup of a followed object's position. The mix cases run as one table through
 * ComputeSpatialMix, while StereoPan is also called directly. FollowedPosition takes an id and a
 * fallback but no world, so the last test keeps a live World around to create, move and destroy
 * the object behind the id.
 */
#include <gtest/gtest.h>

#include "platform/audio/SpatialAudio.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

struct MixCase {
  const char* Name;
  ListenerPose Listener;
  Vec3 Source;
  float Blend;
  float MaxDistance;
  // The ear on the sound's side keeps the full gain; the other gets gain × (1 - |pan|).
  float Gain, Pan, Left, Right;
};

const ListenerPose kAtOrigin{};
// Turned to face -Z: its right ear points along world -X.
const ListenerPose kFacingBack{{0, 0, 0}, Quat::Euler(0, 180, 0)};

TEST(SpatialAudioTest, MixFollowsDistanceAndSide) {
  // Half blend, traced: 10 of 20 units is a falloff of 0.5, which blended halfway towards 1 gives
  // 0.75. Pan 1 becomes 0.5, so the left ear gets 0.75 × 0.5 = 0.375.
  const MixCase cases[] = {
      {"at the listener", kAtOrigin, {0, 0, 0}, 1, 20, 1, 0, 1, 1},
      {"half max distance ahead", kAtOrigin, {0, 0, 10}, 1, 20, 0.5f, 0, 0.5f, 0.5f},
      {"at max distance", kAtOrigin, {0, 0, 20}, 1, 20, 0, 0, 0, 0},
      {"beyond max distance", kAtOrigin, {0, 0, 500}, 1, 20, 0, 0, 0, 0},
      {"right side", kAtOrigin, {5, 0, 0}, 1, 20, 0.75f, 1, 0, 0.75f},
      {"left side", kAtOrigin, {-5, 0, 0}, 1, 20, 0.75f, -1, 0.75f, 0},
      {"ahead and right at 45 degrees", kAtOrigin, {4, 0, 4}, 1, 100, 1 - 0.0565685f, 0.7071068f,
       (1 - 0.0565685f) * (1 - 0.7071068f), 1 - 0.0565685f},
      {"world +X heard on the left when facing back", kFacingBack, {5, 0, 0}, 1, 20, 0.75f, -1, 0.75f, 0},
      {"listener away from the origin", {{10, 0, 0}, {}}, {10, 0, 10}, 1, 20, 0.5f, 0, 0.5f, 0.5f},
      {"half blend halves the falloff and the pan", kAtOrigin, {10, 0, 0}, 0.5f, 20, 0.75f, 0.5f, 0.375f, 0.75f},
      {"flat sound ignores the position", kAtOrigin, {50, 0, 0}, 0, 20, 1, 0, 1, 1},
      {"no max distance means no falloff", kAtOrigin, {0, 0, 300}, 1, 0, 1, 0, 1, 1},
      {"blend above 1 counts as 1", kAtOrigin, {0, 0, 10}, 3, 20, 0.5f, 0, 0.5f, 0.5f},
  };
  for (const MixCase& c : cases) {
    const SpatialMix mix = ComputeSpatialMix(c.Listener, c.Source, c.Blend, c.MaxDistance);
    EXPECT_NEAR(mix.Gain, c.Gain, 1e-4f) << c.Name;
    EXPECT_NEAR(mix.Pan, c.Pan, 1e-4f) << c.Name;
    EXPECT_NEAR(mix.LeftLevel(), c.Left, 1e-4f) << c.Name;
    EXPECT_NEAR(mix.RightLevel(), c.Right, 1e-4f) << c.Name;
  }
}

TEST(SpatialAudioTest, SoundsAboveOrBehindAreCentred) {
  EXPECT_NEAR(StereoPan(kAtOrigin, {0, 8, 0}), 0, 1e-6f);
  EXPECT_NEAR(StereoPan(kAtOrigin, {0, 0, -8}), 0, 1e-6f);
  EXPECT_NEAR(StereoPan(kAtOrigin, {3, 0, -3}), 0.7071068f, 1e-5f);  // behind right is still right
}

TEST(SpatialAudioTest, FollowedPositionTracksTheLiveObject) {
  World world;
  SceneObject& parent = world.CreateObject("Vehicle");
  SceneObject& seat = world.CreateObject("Seat", &parent);
  parent.GetNode().SetPosition({10, 0, 0});
  seat.GetNode().SetLocalPosition({0, 1, 0});
  EXPECT_EQ(FollowedPosition(seat.Id(), {}), (Vec3{10, 1, 0}));
  EXPECT_EQ(FollowedPosition(0, {7, 7, 7}), (Vec3{7, 7, 7}));

  // The id is copied out first: the frame below carries out the destroy, which takes the child
  // with its parent and leaves the seat reference dangling.
  const ObjectId gone = seat.Id();
  world.Destroy(parent);
  world.Frame(1.0f / 60);
  EXPECT_EQ(FollowedPosition(gone, {1, 2, 3}), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace crash
