// The ghost of a best ride: its file reads back the same, a part that rides rigidly costs a bit
// a sample, every damaged, cut, foreign or too-new file is refused naming the file, and the
// pose between two samples is interpolated.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GhostFile.h"
#include "app/GhostTrack.h"

namespace crash {
namespace {

GhostTrack Track() {
  GhostTrack track;
  track.Level = 3;
  track.Vehicle = "MotorBike";
  track.Parts = {"Model", "Model/FrontWheel", "Model/Seat/Rider"};
  track.CheckPoints = {6.5f, 13.25f};
  const Quat wheel = Quat::AngleAxis(90, Vec3::Right());
  track.Samples = {
      {0.0f, {{0, 1, 0}, Quat::Identity()}, {{{0, 0, 0}, Quat::Identity()}, {{0, 0, 0.7f}, Quat::Identity()}, {{0, 0.5f, 0}, Quat::Identity()}}},
      {1.0f / 30, {{0, 1, 2}, Quat::AngleAxis(40, Vec3::Up())}, {{{0, 0, 0}, Quat::Identity()}, {{0, 0, 0.7f}, wheel}, {{0, 0.5f, 0}, Quat::Identity()}}},
      {2.0f / 30, {{1, 1, 4}, Quat::AngleAxis(80, Vec3::Up())}, {{{0, 0, 0}, Quat::Identity()}, {{0, 0, 0.7f}, wheel}, {{0, 0.6f, 0}, wheel}}},
  };
  return track;
}

TEST(GhostFile, WhatIsWrittenReadsBackTheSame) {
  const GhostTrack track = Track();
  const GhostFileResult back = GhostFile::Decode(GhostFile::Encode(track), "level3-best.ghost");
  ASSERT_TRUE(back.Track) << back.Error;
  EXPECT_EQ(*back.Track, track);
}

TEST(GhostFile, APartThatDoesNotMoveCostsABitASample) {
  GhostTrack track = Track();
  const std::size_t before = GhostFile::Encode(track).size();
  GhostSample still = track.Samples.back();
  for (int i = 0; i < 30; ++i) {
    still.Clock += 1.0f / 30;
    track.Samples.push_back(still);
  }
  // Each sample: its clock and the vehicle's pose (32 bytes) and one byte of part bits.
  EXPECT_EQ(GhostFile::Encode(track).size(), before + 30 * 33);
}

TEST(GhostFile, DamagedForeignOrTooNewBytesAreRefusedWithTheFileAndTheProblem) {
  const std::string good = GhostFile::Encode(Track());
  std::string newer = good, flipped = good;
  newer[9] = 2;
  flipped[good.size() / 2] ^= 0x10;
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Says;
  } cases[] = {
      {"ride", "CLRIDE\x1A\x0A\x01\x00 and more", "a.ghost: not a ghost"},
      {"newer", newer, "a.ghost: made by a newer game (format 2; this one reads up to 1)"},
      {"flipped", flipped, "a.ghost: damaged (its checksum does not match)"},
      {"cut", good.substr(0, good.size() - 9), "a.ghost: damaged"},
      {"out of order", GhostFile::Wrap([] {
         GhostTrack t = Track();
         std::swap(t.Samples[0], t.Samples[2]);
         const std::string whole = GhostFile::Encode(t);
         return whole.substr(11, whole.size() - 15);
       }()),
       "a.ghost: damaged (samples out of order)"},
  };
  for (const auto& c : cases) {
    const GhostFileResult read = GhostFile::Decode(c.Bytes, "a.ghost");
    EXPECT_FALSE(read.Track) << c.Name;
    EXPECT_EQ(read.Error.rfind(c.Says, 0), 0u) << c.Name << ": " << read.Error;
  }
  for (std::size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_FALSE(GhostFile::Decode(good.substr(0, cut), "a.ghost").Track) << "cut at " << cut;
  EXPECT_EQ(GhostFile::Load("/nonexistent/level1-best.ghost").Error, "/nonexistent/level1-best.ghost: cannot be read");
}

TEST(GhostTrack, ThePoseBetweenSamplesIsInterpolatedAndHeldOutsideThem) {
  const GhostTrack track = Track();
  const struct {
    float Clock;
    Vec3 Vehicle;
    float VehicleYaw;  // degrees about +Y
    float RiderHeight;
  } cases[] = {
      {-1.0f, {0, 1, 0}, 0, 0.5f},          // before the ride: its first pose
      {0.5f / 30, {0, 1, 1}, 20, 0.5f},     // half way to the second sample
      {1.5f / 30, {0.5f, 1, 3}, 60, 0.55f}, // half way to the third
      {9.0f, {1, 1, 4}, 80, 0.6f},          // after the end: its last pose
  };
  for (const auto& c : cases) {
    const GhostSample pose = track.PoseAt(c.Clock);
    EXPECT_NEAR(pose.Vehicle.Position.x, c.Vehicle.x, 1e-4f) << c.Clock;
    EXPECT_NEAR(pose.Vehicle.Position.z, c.Vehicle.z, 1e-4f) << c.Clock;
    EXPECT_NEAR(Angle(pose.Vehicle.Rotation, Quat::AngleAxis(c.VehicleYaw, Vec3::Up())), 0, 0.05f) << c.Clock;
    ASSERT_EQ(pose.Parts.size(), 3u);
    EXPECT_NEAR(pose.Parts[2].Position.y, c.RiderHeight, 1e-4f) << c.Clock;
  }
  EXPECT_TRUE(GhostTrack{}.PoseAt(1).Parts.empty());
}

}  // namespace
}  // namespace crash
