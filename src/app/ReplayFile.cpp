/*
 * Turns a recorded ride into bytes and back. Encode writes the body through a Writer and wraps it
 * with magic and version; Decode and Load hand ReadBody to FramedFile, which gives back a
 * recording or an error text. Each Write function has a Read twin that must take the same fields
 * in the same order and width, since nothing in the body names its fields. A change to one side
 * needs the same change to the other, and makes files of the old layout unreadable under the same
 * kVersion.
 */
#include "app/ReplayFile.h"

#include "app/BinaryFields.h"

namespace crash {
namespace {

constexpr std::string_view kMagic{"CLRIDE\x1A\x0A", 8};

// Bits of a frame's first byte, saying which parts follow it. A frame with a new length and input
// during it, but nothing else, has 1 + 4 = 5. kAllFlags is the sum of the bits and must grow with
// them.
enum FrameFlags : std::uint8_t { kNewSeconds = 1, kBefore = 2, kDuring = 4, kAnswers = 8, kAllFlags = 15 };

// `last` must be the enum's highest value, with no gaps below it, because only the upper bound is
// checked. An enumerator added after it is refused on reading until the callers pass the new last
// one.
template <class Enum> Enum EnumFrom(std::uint8_t value, Enum last, const char* what) {
  if (value > static_cast<std::uint8_t>(last)) throw std::runtime_error(std::string("unknown ") + what + " " + std::to_string(value));
  return static_cast<Enum>(value);
}

// Writes the kind, then only the fields that kind uses. The others are lost and come back from
// ReadEvent with their default values.
void WriteEvent(Writer& w, const InputEvent& e) {
  w.Byte(static_cast<std::uint8_t>(e.Kind));
  switch (e.Kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp: return w.Text(e.Key);
    case InputEventKind::PointerMove: return w.Float(e.Position.x), w.Float(e.Position.y);
    case InputEventKind::PointerDown:
    case InputEventKind::PointerUp: return w.Signed(e.Button);
    case InputEventKind::TouchChange:
      w.Signed(e.Finger.FingerId);
      w.Float(e.Finger.Position.x), w.Float(e.Finger.Position.y);
      w.Float(e.Finger.DeltaPosition.x), w.Float(e.Finger.DeltaPosition.y);
      return w.Byte(static_cast<std::uint8_t>(e.Finger.Phase));
    case InputEventKind::ScreenSize: return w.Signed(e.Width), w.Signed(e.Height);
    case InputEventKind::Reset: return;
  }
}

InputEvent ReadEvent(Reader& r) {
  InputEvent e;
  e.Kind = EnumFrom(r.Byte(), InputEventKind::Reset, "input kind");
  switch (e.Kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp: e.Key = r.Text(); break;
    case InputEventKind::PointerMove: e.Position.x = r.Float(), e.Position.y = r.Float(); break;
    case InputEventKind::PointerDown:
    case InputEventKind::PointerUp: e.Button = r.SmallInt(); break;
    case InputEventKind::TouchChange:
      e.Finger.FingerId = r.SmallInt();
      e.Finger.Position.x = r.Float(), e.Finger.Position.y = r.Float();
      e.Finger.DeltaPosition.x = r.Float(), e.Finger.DeltaPosition.y = r.Float();
      e.Finger.Phase = EnumFrom(r.Byte(), TouchPhase::Canceled, "touch phase");
      break;
    case InputEventKind::ScreenSize: e.Width = r.SmallInt(), e.Height = r.SmallInt(); break;
    case InputEventKind::Reset: break;
  }
  return e;
}

void WriteEvents(Writer& w, const std::vector<InputEvent>& events) {
  w.Unsigned(events.size());
  for (const InputEvent& e : events) WriteEvent(w, e);
}

std::vector<InputEvent> ReadEvents(Reader& r) {
  // The 1 is the least number of bytes an event can take: a Reset is nothing but its kind byte.
  // That lets the count be checked against the bytes left before the vector is allocated.
  std::vector<InputEvent> events(r.Count(1));
  for (InputEvent& e : events) e = ReadEvent(r);
  return events;
}

void WriteFrames(Writer& w, const std::vector<RecordedFrame>& frames) {
  w.Unsigned(frames.size());
  float seconds = 0;
  for (const RecordedFrame& f : frames) {
    // Bits are compared, not values, so a replay gets exactly the recorded float: 0 and -0 count
    // as different, and a repeated NaN as the same. Lengths of 0.016, 0.016 and 0.02 write a float
    // for the first and third frames only.
    const bool newSeconds = std::bit_cast<std::uint32_t>(f.Seconds) != std::bit_cast<std::uint32_t>(seconds);
    w.Byte((newSeconds ? kNewSeconds : 0) | (f.BeforeFrame.empty() ? 0 : kBefore) | (f.DuringFrame.empty() ? 0 : kDuring) |
           (f.VideoAnswers.empty() ? 0 : kAnswers));
    if (newSeconds) w.Float(seconds = f.Seconds);
    if (!f.BeforeFrame.empty()) WriteEvents(w, f.BeforeFrame);
    if (!f.DuringFrame.empty()) WriteEvents(w, f.DuringFrame);
    if (f.VideoAnswers.empty()) continue;
    w.Unsigned(f.VideoAnswers.size());
    for (const VideoAnswer a : f.VideoAnswers) w.Byte(static_cast<std::uint8_t>(a));
  }
}

std::vector<RecordedFrame> ReadFrames(Reader& r) {
  std::vector<RecordedFrame> frames(r.Count(1));
  float seconds = 0;
  for (RecordedFrame& f : frames) {
    const std::uint8_t flags = r.Byte();
    // What an unknown bit announces has an unknown size, so reading on would take its bytes for
    // the next fields.
    if (flags & ~kAllFlags) throw std::runtime_error("a frame with unknown flags " + std::to_string(flags));
    // Without the flag the length of the frame before carries over. Both sides start from 0, so a
    // first frame of length 0 has no float either.
    if (flags & kNewSeconds) seconds = r.Float();
    // NaN fails this too; a frame longer than a minute is no frame a clock gave.
    if (!(seconds >= 0 && seconds <= 60)) throw std::runtime_error("a frame length out of range");
    f.Seconds = seconds;
    if (flags & kBefore) f.BeforeFrame = ReadEvents(r);
    if (flags & kDuring) f.DuringFrame = ReadEvents(r);
    if (!(flags & kAnswers)) continue;
    f.VideoAnswers.resize(r.Count(1));
    for (VideoAnswer& a : f.VideoAnswers) a = EnumFrom(r.Byte(), VideoAnswer::Fail, "video answer");
  }
  return frames;
}

void WriteBody(Writer& w, const RideRecording& rec) {
  w.Unsigned(rec.Seed);
  // Level 0 stands for no start shortcut, and the reader then expects no vehicle text. A start
  // given here must therefore have a level other than 0.
  w.Signed(rec.Start ? rec.Start->Level : 0);
  if (rec.Start) w.Text(rec.Start->Vehicle);
  w.Byte(static_cast<std::uint8_t>(rec.NativeVideo));
  // The byte keeps a run without a settings file apart from one whose file was empty.
  w.Byte(rec.Settings ? 1 : 0);
  if (rec.Settings) w.Text(*rec.Settings);
  w.Signed(rec.Outcome.Level);
  w.Byte(static_cast<std::uint8_t>(rec.Outcome.End));
  w.Float(rec.Outcome.ClockSeconds);
  w.Fixed(rec.Outcome.FinalHash, 8);
  WriteFrames(w, rec.Frames);
}

RideRecording ReadBody(Reader& r) {
  RideRecording rec;
  const std::uint64_t seed = r.Unsigned();
  // The varint can hold more than 32 bits. Without this check the cast would drop the upper ones,
  // and 0x100000000 would pass as seed 0.
  if (seed > 0xffffffffu) throw std::runtime_error("a seed out of range");
  rec.Seed = static_cast<std::uint32_t>(seed);
  if (const int level = r.SmallInt(); level != 0) rec.Start = StartChoice{level, r.Text()};
  rec.NativeVideo = EnumFrom(r.Byte(), NativeVideoBehaviour::Throw, "native answer");
  if (r.Byte()) rec.Settings = r.Text();
  rec.Outcome.Level = r.SmallInt();
  rec.Outcome.End = EnumFrom(r.Byte(), RideEnd::Unfinished, "ride end");
  rec.Outcome.ClockSeconds = r.Float();
  rec.Outcome.FinalHash = r.Fixed(8);
  rec.Frames = ReadFrames(r);
  if (rec.Frames.empty()) throw std::runtime_error("no frames");
  // Bytes left here mean the body was not laid out as this reader expects, even if each field
  // passed its own check.
  if (!r.AtEnd()) throw std::runtime_error("bytes left over after the last frame");
  return rec;
}

}  // namespace

std::string ReplayFile::Encode(const RideRecording& recording) {
  Writer body;
  WriteBody(body, recording);
  return Wrap(body.Bytes());
}

std::string ReplayFile::Wrap(std::string_view body) { return FramedFile::Wrap(kMagic, kVersion, body); }

const char* RideEndName(RideEnd end) {
  switch (end) {
    case RideEnd::Won: return "won";
    case RideEnd::Lost: return "lost";
    case RideEnd::Unfinished: return "unfinished";
  }
  // Reached only by a value outside the enum.
  return "unfinished";
}

ReplayFileResult ReplayFile::Decode(std::string_view bytes, const std::string& name) {
  auto [contents, error] = FramedFile::Decode<RideRecording>(bytes, kMagic, kVersion, name, "ride recording", ReadBody);
  return {std::move(contents), std::move(error)};
}

ReplayFileResult ReplayFile::Load(const std::string& path) {
  auto [contents, error] = FramedFile::Load<RideRecording>(path, kMagic, kVersion, "ride recording", ReadBody);
  return {std::move(contents), std::move(error)};
}

bool ReplayFile::Save(const std::string& path, const RideRecording& recording, std::string& error) {
  return FramedFile::Write(path, Encode(recording), error);
}

}  // namespace crash
