// The ride recording file: what is written reads back the same, a frame like the one before it
// costs one byte, and every damaged, cut or too-new file is refused with the file's name and
// the problem, never read half-way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ReplayFile.h"

namespace crash {
namespace {

// A recording with its optional parts filled and values that strain the encoding: a seed above the
// signed 32-bit range, non-ASCII settings, a negative finger id and fractional positions. The
// other tests derive their good, changed and damaged files from it.
RideRecording Sample() {
  RideRecording rec;
  rec.Seed = 4000000000u;
  rec.Start = StartChoice{6, "MotorBike"};
  rec.NativeVideo = NativeVideoBehaviour::Fail;
  rec.Settings = R"({"NewestLevel": 6, "Setting.Language": "中文"})";
  rec.Outcome = {6, RideEnd::Lost, 20.85f, 0xe24e999fd328284eull};
  RecordedFrame first;
  first.Seconds = 1.0f / 60.0f;
  first.BeforeFrame = {
      {.Kind = InputEventKind::ScreenSize, .Width = 1280, .Height = 720},
      {.Kind = InputEventKind::PointerMove, .Position = {640.5f, -3.25f}},
      {.Kind = InputEventKind::PointerDown, .Button = 0},
      {.Kind = InputEventKind::PointerUp, .Button = 2},
      {.Kind = InputEventKind::TouchChange, .Finger = {-7, {1, 2}, {0.5f, -0.5f}, TouchPhase::Canceled}},
      {.Kind = InputEventKind::Reset},
  };
  first.DuringFrame = {{.Kind = InputEventKind::KeyDown, .Key = "W"}, {.Kind = InputEventKind::KeyUp, .Key = "Left Ctrl"}};
  first.VideoAnswers = {VideoAnswer::Watch, VideoAnswer::Fail};
  RecordedFrame quiet;
  quiet.Seconds = 1.0f / 60.0f;
  RecordedFrame longer;
  longer.Seconds = 0.0371f;
  // The frames vary in what they can share with the one before: `quiet` repeats the length of
  // `first` without its events, and `longer` changes the length. Ending on `quiet` gives the size
  // test an event-free frame to repeat.
  rec.Frames = {first, quiet, longer, quiet};
  return rec;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  // The second recording drops the start choice and the settings, so a missing optional must come
  // back missing and not as an empty value.
  for (RideRecording rec : {Sample(), [] {
                              RideRecording bare = Sample();
                              bare.Start.reset();
                              bare.Settings.reset();
                              bare.Outcome.End = RideEnd::Unfinished;
                              return bare;
                            }()}) {
    const ReplayFileResult back = ReplayFile::Decode(ReplayFile::Encode(rec), "ride.ride");
    ASSERT_TRUE(back.Recording) << back.Error;
    EXPECT_EQ(*back.Recording, rec);
  }
}

TEST(ReplayFile, AFrameLikeTheOneBeforeCostsOneByte) {
  RideRecording rec = Sample();
  const std::size_t before = ReplayFile::Encode(rec).size();
  // Every added frame has the length of its predecessor and no events. The count rises from 4,
  // which fits in seven bits, to 604, which needs a second varint byte.
  rec.Frames.insert(rec.Frames.end(), 600, rec.Frames.back());
  // The frame count's varint grows by a byte past 127 frames.
  EXPECT_EQ(ReplayFile::Encode(rec).size(), before + 600 + 1);
}

TEST(ReplayFile, DamagedOrForeignBytesAreRefusedWithTheFileAndTheProblem) {
  const std::string good = ReplayFile::Encode(Sample());
  std::string newer = good;
  // The format number starts at byte 8. The message expected for format 2 names the version, so
  // that has to be judged before any complaint about the checksum.
  newer[8] = 2;
  std::string zero = good;
  zero[8] = 0;
  std::string flipped = good;
  // This changes one bit and keeps the length, so only the checksum can tell.
  flipped[good.size() / 2] ^= 0x10;
  const struct {
    const char* Label;
    std::string Bytes;
    const char* Says;
  } cases[] = {
      {"empty", "", "not a ride recording"},
      {"a settings file", R"({"NewestLevel": 6})", "not a ride recording"},
      {"newer format", newer, "made by a newer game (format 2; this one reads up to 1)"},
      {"format 0", zero, "damaged"},
      {"one bit flipped", flipped, "checksum does not match"},
      {"header only", good.substr(0, 10), "damaged (cut short)"},
      {"cut in the middle", good.substr(0, good.size() - 9), "checksum"},
  };
  for (const auto& c : cases) {
    const ReplayFileResult r = ReplayFile::Decode(c.Bytes, "saves/level6-last.ride");
    EXPECT_FALSE(r.Recording) << c.Label;
    EXPECT_NE(r.Error.find("saves/level6-last.ride: "), std::string::npos) << c.Label << ": " << r.Error;
    EXPECT_NE(r.Error.find(c.Says), std::string::npos) << c.Label << ": " << r.Error;
  }
}

// Wrap gives a handmade body a valid header and checksum, so Decode gets past the outer checks and
// the body reader itself must refuse it.
TEST(ReplayFile, ABodyThatDoesNotHoldTogetherIsRefusedEvenWithAGoodChecksum) {
  // seed 1, no start, native answer 0, no settings, outcome level 1 won at 0 s with hash 0
  const std::string head = std::string("\x01\x00\x00\x00\x02\x00", 6) + std::string(4 + 8, '\0');
  // Bodies with zero bytes are built with an explicit length, since a plain literal would end at
  // the first zero. After the head comes the frame count, then each frame's flags: 01 10 is one
  // frame with flags 16, and 01 02 01 09 is one frame holding one event of kind 9. The count 80 94
  // eb dc 03 carries seven bits per byte, lowest first: 2560 + 1753088 + 192937984 + 805306368 =
  // 1000000000.
  const struct {
    const char* Label;
    std::string Body;
    const char* Says;
  } cases[] = {
      {"no frames", head + std::string("\x00", 1), "no frames"},
      {"a billion frames", head + "\x80\x94\xeb\xdc\x03", "a count of 1000000000 runs past the end"},
      {"unknown frame flags", head + std::string("\x01\x10", 2), "a frame with unknown flags 16"},
      {"unknown input kind", head + std::string("\x01\x02\x01\x09", 4), "unknown input kind 9"},
      {"unknown native answer", std::string("\x01\x00\x09", 3), "unknown native answer 9"},
      {"a key longer than the file", head + std::string("\x01\x02\x01\x00\x7f", 5), "runs past the end"},
      {"bytes after the frames", head + std::string("\x01\x00\x00", 3), "bytes left over"},
      {"an endless number", std::string(12, '\xff'), "runs on too long"},
  };
  for (const auto& c : cases) {
    const ReplayFileResult r = ReplayFile::Decode(ReplayFile::Wrap(c.Body), "f.ride");
    EXPECT_FALSE(r.Recording) << c.Label;
    EXPECT_NE(r.Error.find(c.Says), std::string::npos) << c.Label << ": " << r.Error;
  }
  // One frame with no flags completes the head into a readable body. This shows that the refusals
  // above come from their own added bytes and not from the head.
  const ReplayFileResult fine = ReplayFile::Decode(ReplayFile::Wrap(head + std::string("\x01\x00", 2)), "f.ride");
  ASSERT_TRUE(fine.Recording) << "the head itself is good: " << fine.Error;
  EXPECT_EQ(fine.Recording->Frames.size(), 1u);
}

TEST(ReplayFile, EveryCutOrFlippedByteIsRefusedNeverHalfRead) {
  const std::string good = ReplayFile::Encode(Sample());
  // The loop stops one byte short of the whole file, which would be accepted, and begins with the
  // empty one.
  for (std::size_t size = 0; size < good.size(); ++size)
    EXPECT_FALSE(ReplayFile::Decode(good.substr(0, size), "f").Recording) << "cut to " << size << " bytes";
  for (std::size_t at = 0; at < good.size(); ++at) {
    if (at == 8 || at == 9) continue;  // the version: a different, older or newer format
    std::string bytes = good;
    bytes[at] ^= 0x01;
    EXPECT_FALSE(ReplayFile::Decode(bytes, "f").Recording) << "byte " << at << " flipped";
  }
}

TEST(ReplayFile, SaveReplacesTheFileAndLoadNamesAMissingOne) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("crashline_replayfile_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  const std::string path = (folder / "Replays" / "level1-last.ride").string();
  std::string error;
  RideRecording rec = Sample();
  // The Replays folder does not exist yet, so the first Save has to create it. The second one
  // writes over an existing file.
  ASSERT_TRUE(ReplayFile::Save(path, rec, error)) << error;
  rec.Outcome.ClockSeconds = 1.5f;
  ASSERT_TRUE(ReplayFile::Save(path, rec, error)) << error;
  const ReplayFileResult back = ReplayFile::Load(path);
  ASSERT_TRUE(back.Recording) << back.Error;
  EXPECT_EQ(back.Recording->Outcome.ClockSeconds, 1.5f);
  // The distance between the two iterators is the number of entries in the folder, so anything
  // left beside the recording would make it 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Replays"), fs::directory_iterator()), 1) << "no temporary file left";
  EXPECT_EQ(ReplayFile::Load((folder / "none.ride").string()).Error, (folder / "none.ride").string() + ": cannot be read");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace crash
