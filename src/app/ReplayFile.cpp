#include "app/ReplayFile.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace crash {
namespace {

constexpr std::string_view kMagic{"CLRIDE\x1A\x0A", 8};
constexpr std::size_t kChecksumBytes = 4;

enum FrameFlags : std::uint8_t { kNewSeconds = 1, kBefore = 2, kDuring = 4, kAnswers = 8, kAllFlags = 15 };

std::uint32_t Checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

class Writer {
 public:
  void Byte(std::uint8_t b) { m_Out.push_back(static_cast<char>(b)); }
  void Unsigned(std::uint64_t v) {
    for (; v >= 0x80; v >>= 7) Byte(static_cast<std::uint8_t>(v | 0x80));
    Byte(static_cast<std::uint8_t>(v));
  }
  void Signed(std::int64_t v) { Unsigned((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
  void Fixed(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Float(float f) { Fixed(std::bit_cast<std::uint32_t>(f), 4); }
  void Text(std::string_view s) {
    Unsigned(s.size());
    m_Out.append(s);
  }
  std::string& Bytes() { return m_Out; }

 private:
  std::string m_Out;
};

// Every read checks the bytes left; a failure throws and Decode turns it into the error.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_In(bytes) {}
  std::uint8_t Byte() {
    Need(1);
    return static_cast<std::uint8_t>(m_In[m_At++]);
  }
  std::uint64_t Unsigned() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = Byte();
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    throw std::runtime_error("a number runs on too long");
  }
  std::int64_t Signed() {
    const std::uint64_t v = Unsigned();
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
  int SmallInt() {
    const std::int64_t v = Signed();
    if (v < -1000000 || v > 1000000) throw std::runtime_error("a number out of range");
    return static_cast<int>(v);
  }
  std::uint64_t Fixed(int bytes) {
    Need(static_cast<std::size_t>(bytes));
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_In[m_At++])) << (8 * i);
    return v;
  }
  float Float() { return std::bit_cast<float>(static_cast<std::uint32_t>(Fixed(4))); }
  std::string Text() {
    const std::size_t size = Count(1);
    std::string s(m_In.substr(m_At, size));
    m_At += size;
    return s;
  }
  /// A count of things at least `minBytes` each: never more than the bytes left allow.
  std::size_t Count(std::size_t minBytes) {
    const std::uint64_t n = Unsigned();
    if (n > (m_In.size() - m_At) / minBytes) throw std::runtime_error("cut short (a count of " + std::to_string(n) + " runs past the end)");
    return static_cast<std::size_t>(n);
  }
  bool AtEnd() const { return m_At == m_In.size(); }

 private:
  void Need(std::size_t n) const {
    if (m_In.size() - m_At < n) throw std::runtime_error("cut short at byte " + std::to_string(m_At));
  }
  std::string_view m_In;
  std::size_t m_At = 0;
};

template <class Enum> Enum EnumFrom(std::uint8_t value, Enum last, const char* what) {
  if (value > static_cast<std::uint8_t>(last)) throw std::runtime_error(std::string("unknown ") + what + " " + std::to_string(value));
  return static_cast<Enum>(value);
}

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
  std::vector<InputEvent> events(r.Count(1));
  for (InputEvent& e : events) e = ReadEvent(r);
  return events;
}

void WriteFrames(Writer& w, const std::vector<RecordedFrame>& frames) {
  w.Unsigned(frames.size());
  float seconds = 0;
  for (const RecordedFrame& f : frames) {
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
    if (flags & ~kAllFlags) throw std::runtime_error("a frame with unknown flags " + std::to_string(flags));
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
  w.Signed(rec.Start ? rec.Start->Level : 0);
  if (rec.Start) w.Text(rec.Start->Vehicle);
  w.Byte(static_cast<std::uint8_t>(rec.NativeVideo));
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
  if (!r.AtEnd()) throw std::runtime_error("bytes left over after the last frame");
  return rec;
}

}  // namespace

std::string ReplayFile::Encode(const RideRecording& recording) {
  Writer body;
  WriteBody(body, recording);
  return Wrap(body.Bytes());
}

std::string ReplayFile::Wrap(std::string_view body) {
  Writer file;
  file.Bytes().append(kMagic);
  file.Fixed(kVersion, 2);
  file.Bytes().append(body);
  file.Fixed(Checksum(body), kChecksumBytes);
  return std::move(file.Bytes());
}

const char* RideEndName(RideEnd end) {
  switch (end) {
    case RideEnd::Won: return "won";
    case RideEnd::Lost: return "lost";
    case RideEnd::Unfinished: return "unfinished";
  }
  return "unfinished";
}

ReplayFileResult ReplayFile::Decode(std::string_view bytes, const std::string& name) {
  const std::size_t headerBytes = kMagic.size() + 2;
  if (bytes.size() < headerBytes || bytes.substr(0, kMagic.size()) != kMagic)
    return {std::nullopt, name + ": not a ride recording"};
  const unsigned version = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned>(static_cast<unsigned char>(bytes[9])) << 8;
  if (version > kVersion)
    return {std::nullopt, name + ": made by a newer game (format " + std::to_string(version) + "; this one reads up to " +
                              std::to_string(kVersion) + ")"};
  if (version == 0) return {std::nullopt, name + ": damaged (format 0)"};
  if (bytes.size() < headerBytes + kChecksumBytes) return {std::nullopt, name + ": damaged (cut short)"};
  const std::string_view body = bytes.substr(headerBytes, bytes.size() - headerBytes - kChecksumBytes);
  Reader checksum(bytes.substr(bytes.size() - kChecksumBytes));
  if (checksum.Fixed(kChecksumBytes) != Checksum(body)) return {std::nullopt, name + ": damaged (its checksum does not match)"};
  try {
    Reader reader(body);
    return {ReadBody(reader), ""};
  } catch (const std::exception& e) {
    return {std::nullopt, name + ": damaged (" + e.what() + ")"};
  }
}

ReplayFileResult ReplayFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, path + ": cannot be read"};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return {std::nullopt, path + ": cannot be read"};
  return Decode(bytes, path);
}

bool ReplayFile::Save(const std::string& path, const RideRecording& recording, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const std::string bytes = Encode(recording);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      error = temporary + ": cannot be written";
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    error = path + ": cannot be replaced (" + ec.message() + ")";
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace crash
