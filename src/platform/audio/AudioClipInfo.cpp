/*
 * Finds a sound file's format and playing time from its headers, without decoding any audio.
 * ReadAudioClipInfo loads the first 64 KiB, picks the format by the leading bytes and hands that
 * window to ReadOgg, ReadMp3 or ReadWav. These go back to FileBytes only for what lies elsewhere,
 * such as the last Ogg page or the audio behind a long MP3 tag. Failures end up as text in
 * Problem, while a recognized file whose length can't be worked out just keeps LengthSeconds
 * unset.
 */
#include "platform/audio/AudioClipInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <span>
#include <string_view>
#include <vector>

namespace crash {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// Enough to hold any Ogg page, an MP3 frame with its Xing/LAME tags, or a WAV chunk list.
constexpr std::size_t kWindow = 64 * 1024;

/// Random access to a file's bytes; reads past the end come back short.
class FileBytes {
 public:
  explicit FileBytes(const std::string& path) : m_In(path, std::ios::binary) {
    if (!m_In) return;
    m_In.seekg(0, std::ios::end);
    // tellg answers -1 on failure; the size is then 0 and the file is treated as empty.
    m_Size = static_cast<std::uint64_t>(std::max<std::streamoff>(0, m_In.tellg()));
  }
  bool IsOpen() const { return static_cast<bool>(m_In); }
  std::uint64_t Size() const { return m_Size; }
  Bytes Read(std::uint64_t offset, std::size_t count) {
    // Also keeps the unsigned subtraction below from wrapping round.
    if (offset >= m_Size) return {};
    Bytes out(static_cast<std::size_t>(std::min<std::uint64_t>(count, m_Size - offset)));
    // An earlier short read leaves the stream in a failed state, in which seeking and reading
    // would do nothing.
    m_In.clear();
    m_In.seekg(static_cast<std::streamoff>(offset));
    m_In.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    out.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, m_In.gcount())));
    return out;
  }

 private:
  std::ifstream m_In;
  std::uint64_t m_Size = 0;
};

bool HasAt(ByteSpan b, std::size_t at, std::string_view text) {
  return at + text.size() <= b.size() && std::memcmp(b.data() + at, text.data(), text.size()) == 0;
}
// Does no bounds check, so callers test the size first. The bytes 44 AC 00 00 give 0xAC44, or
// 44100.
std::uint64_t LittleEndian(ByteSpan b, std::size_t at, int count) {
  std::uint64_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}
std::uint32_t BigEndian32(ByteSpan b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// ---- Ogg -------------------------------------------------------------------------------------

constexpr std::size_t kOggHeader = 27;

/// The byte length of the Ogg page at `at`, or 0 when no complete page header is there.
std::size_t OggPageLength(ByteSpan b, std::size_t at) {
  // Byte 4 is the version of the page format, which is 0; byte 26 counts the segments.
  if (!HasAt(b, at, "OggS") || at + kOggHeader > b.size() || b[at + 4] != 0) return 0;
  const std::size_t segments = b[at + 26];
  if (at + kOggHeader + segments > b.size()) return 0;
  std::size_t body = 0;
  // The body length is the sum of the segment table: two segments of 255 and 10 bytes make a page
  // of 27 + 2 + 265 = 294 bytes.
  for (std::size_t i = 0; i < segments; ++i) body += b[at + kOggHeader + i];
  return kOggHeader + segments + body;
}

/// The granule position of the file's last page: the page that ends exactly at the file's end.
std::optional<std::int64_t> LastOggGranule(FileBytes& file) {
  // The largest page is 27 + 255 + 255 × 255 = 65307 bytes, so a complete last page fits the
  // 65536-byte window.
  const std::uint64_t start = file.Size() > kWindow ? file.Size() - kWindow : 0;
  const Bytes tail = file.Read(start, kWindow);
  // Walks backwards from the last place a header fits. With 100 bytes the counter starts at 74 and
  // is lowered before use, so 73 is tried first, 27 bytes from the end.
  for (std::size_t i = tail.size() < kOggHeader ? 0 : tail.size() - kOggHeader + 1; i-- > 0;) {
    // "OggS" can turn up by chance inside audio data; a page that ends exactly at the end of the
    // file hardly does.
    if (OggPageLength(tail, i) != tail.size() - i) continue;
    // Read as signed, because a page on which no packet ends carries -1 here, which is no
    // position.
    const auto granule = static_cast<std::int64_t>(LittleEndian(tail, i + 6, 8));
    if (granule >= 0) return granule;
  }
  return std::nullopt;
}

void ReadOgg(FileBytes& file, ByteSpan head, AudioClipInfo& info) {
  const std::size_t firstPage = OggPageLength(head, 0);
  // The first packet begins behind the segment table: at byte 28 for a page with one segment.
  const std::size_t packet = firstPage ? kOggHeader + head[26] : 0;
  double rate = 0, preSkip = 0;
  if (firstPage && HasAt(head, packet, "\x01vorbis") && packet + 16 <= head.size()) {
    info.Format = AudioFileFormat::OggVorbis;
    rate = static_cast<double>(LittleEndian(head, packet + 12, 4));
  } else if (firstPage && HasAt(head, packet, "OpusHead") && packet + 12 <= head.size()) {
    info.Format = AudioFileFormat::OggOpus;
    rate = 48000;  // Opus granules always count 48 kHz samples
    preSkip = static_cast<double>(LittleEndian(head, packet + 10, 2));
  } else {
    info.Problem = "an Ogg file without a Vorbis or Opus stream";
    return;
  }
  const auto granule = LastOggGranule(file);
  // Opus counts its decoder warm-up in the granule, so that is taken off: (480312 - 312) / 48000
  // gives 10 seconds. A pre-skip beyond the granule gives 0, not a negative length.
  if (rate > 0 && granule) info.LengthSeconds = static_cast<float>(std::max(0.0, (*granule - preSkip) / rate));
}

// ---- MP3 -------------------------------------------------------------------------------------

struct MpegFrame {
  int Version = 0;  // 1, 2, or 25 for MPEG 2.5
  int Layer = 0;
  int BitrateKbps = 0;
  int SampleRate = 0;
  bool Mono = false;
  int SamplesPerFrame() const { return Layer == 1 ? 384 : (Layer == 3 && Version != 1 ? 576 : 1152); }
};

std::optional<MpegFrame> ParseFrameHeader(ByteSpan b, std::size_t at) {
  // A frame starts with 11 set bits: the whole first byte and the top three of the second.
  if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return std::nullopt;
  static constexpr int kBitrates[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG 1 layer I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG 1 layer II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG 1 layer III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG 2 layer I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG 2 layers II, III
  };
  static constexpr int kRates[3] = {44100, 48000, 32000};
  const int versionBits = (b[at + 1] >> 3) & 3, layerBits = (b[at + 1] >> 1) & 3;
  const int bitrateIndex = b[at + 2] >> 4, rateIndex = (b[at + 2] >> 2) & 3;
  // Refuses reserved values and the free-format bit rate 0, which states no rate. It also keeps
  // the lookups below inside their tables of 15 and 3 columns.
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return std::nullopt;
  MpegFrame f;
  f.Version = versionBits == 3 ? 1 : (versionBits == 2 ? 2 : 25);
  f.Layer = 4 - layerBits;
  // The bytes FF FB 90 give version bits 3 and layer bits 1, so MPEG 1 layer III and table 2; bit
  // rate index 9 is then 128 kbit/s and rate index 0 is 44100 Hz.
  const int table = f.Version == 1 ? f.Layer - 1 : (f.Layer == 1 ? 3 : 4);
  f.BitrateKbps = kBitrates[table][bitrateIndex];
  f.SampleRate = kRates[rateIndex] / (f.Version == 1 ? 1 : (f.Version == 2 ? 2 : 4));
  f.Mono = (b[at + 3] >> 6) == 3;
  return f;
}

/// The bytes of an ID3v2 tag at the start of the file (0 when there is none).
std::uint64_t Id3v2Length(ByteSpan head) {
  if (!HasAt(head, 0, "ID3") || head.size() < 10) return 0;
  // Each size byte carries 7 bits: 00 00 02 01 is 2 × 128 + 1 = 257, and with the 10-byte header
  // the audio starts at 267.
  const std::uint64_t size = (std::uint64_t{head[6] & 0x7Fu} << 21) | (std::uint64_t{head[7] & 0x7Fu} << 14) |
                             (std::uint64_t{head[8] & 0x7Fu} << 7) | (head[9] & 0x7Fu);
  const bool footer = head[5] & 0x10;
  return 10 + size + (footer ? 10 : 0);
}

/// Seconds from a Xing/Info tag in the first frame (with the LAME tag's encoder gap removed).
std::optional<float> XingLength(ByteSpan frame, const MpegFrame& f) {
  if (f.Layer != 3) return std::nullopt;
  // The tag sits behind the layer III side information, whose size depends on version and
  // channels: for MPEG 1 it starts at byte 36 in stereo and 21 in mono.
  const std::size_t sideInfo = f.Version == 1 ? (f.Mono ? 17 : 32) : (f.Mono ? 9 : 17);
  const std::size_t tag = 4 + sideInfo;
  if (!(HasAt(frame, tag, "Xing") || HasAt(frame, tag, "Info")) || tag + 8 > frame.size()) return std::nullopt;
  const std::uint32_t flags = BigEndian32(frame, tag + 4);
  // Bit 0 says that a frame count follows; without one there is no length to work out.
  if (!(flags & 1) || tag + 12 > frame.size()) return std::nullopt;
  const double frames = BigEndian32(frame, tag + 8);
  // Fields whose flag is clear are absent, so the LAME tag moves: with all four present it starts
  // 120 bytes after the Xing tag, with only the frame count 12.
  const std::size_t lame = tag + 8 + 4 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
  double gap = 0;
  if (HasAt(frame, lame, "LAME") && lame + 24 <= frame.size()) {
    const std::uint8_t* d = frame.data() + lame + 21;
    // Two 12-bit numbers share three bytes, the samples added before and after the sound: 24 04 80
    // holds 0x240 = 576 and 0x480 = 1152, a gap of 1728.
    gap = ((d[0] << 4) | (d[1] >> 4)) + (((d[1] & 0x0F) << 8) | d[2]);
  }
  return static_cast<float>(std::max(0.0, frames * f.SamplesPerFrame() - gap) / f.SampleRate);
}

void ReadMp3(FileBytes& file, Bytes head, AudioClipInfo& info) {
  const std::uint64_t audioStart = Id3v2Length(head);
  // A tag can be longer than the window, for instance with a cover picture, so the window is read
  // afresh from where the audio starts.
  if (audioStart > 0) head = file.Read(audioStart, kWindow);
  // Some encoders leave a few junk bytes before the first frame; look a little way in.
  std::size_t at = 0;
  std::optional<MpegFrame> frame;
  for (; at + 4 <= std::min<std::size_t>(head.size(), 4096) && !frame; ++at) frame = ParseFrameHeader(head, at);
  if (!frame) {
    info.Problem = "no MPEG audio frame";
    return;
  }
  // The loop steps on once more after the frame is found, before its condition stops it; this goes
  // back to the header.
  --at;
  info.Format = AudioFileFormat::Mp3;
  if (auto seconds = XingLength(ByteSpan(head).subspan(at), *frame)) {
    info.LengthSeconds = seconds;
    return;
  }
  // Constant bit rate: the audio bytes (less an ID3v1 tag at the end) over the bit rate.
  std::uint64_t audioBytes = file.Size() - audioStart - at;
  const Bytes last = file.Read(file.Size() >= 128 ? file.Size() - 128 : 0, 128);
  // An ID3v1 tag is the last 128 bytes of a file and begins with "TAG"; counted as audio it would
  // lengthen the clip.
  if (last.size() == 128 && HasAt(last, 0, "TAG") && audioBytes >= 128) audioBytes -= 128;
  // At 128 kbit/s, 160000 bytes are 1280000 bits and last 10 seconds.
  info.LengthSeconds = static_cast<float>(audioBytes * 8.0 / (frame->BitrateKbps * 1000.0));
}

// Without an ID3 tag a frame must begin at the very first byte, so the search further in by
// ReadMp3 matters only to tagged files.
bool LooksLikeMp3(ByteSpan head) { return HasAt(head, 0, "ID3") || ParseFrameHeader(head, 0).has_value(); }

// ---- WAV -------------------------------------------------------------------------------------

void ReadWav(FileBytes& file, ByteSpan head, AudioClipInfo& info) {
  info.Format = AudioFileFormat::Wav;
  std::uint64_t byteRate = 0;
  // Chunks begin after the 12 bytes of "RIFF", size and "WAVE"; each has a 4-byte name and a
  // 4-byte size.
  for (std::size_t at = 12; at + 8 <= head.size();) {
    const std::uint64_t size = LittleEndian(head, at + 4, 4);
    if (HasAt(head, at, "fmt ") && at + 20 <= head.size()) byteRate = LittleEndian(head, at + 16, 4);
    if (HasAt(head, at, "data")) {
      // The stated size can exceed what a cut-off file holds, so the smaller of the two counts.
      const std::uint64_t available = file.Size() - (at + 8);
      if (byteRate > 0) info.LengthSeconds = static_cast<float>(double(std::min(size, available)) / double(byteRate));
      return;
    }
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  info.Problem = "a WAV file without a format or data chunk";
}

}  // namespace

AudioClipInfo ReadAudioClipInfo(const std::string& path) {
  AudioClipInfo info;
  FileBytes file(path);
  if (!file.IsOpen()) {
    info.Problem = "no such file";
    return info;
  }
  if (file.Size() == 0) {
    info.Problem = "the file is empty";
    return info;
  }
  Bytes head = file.Read(0, kWindow);
  // MP3 is tried last because its frame mark is only a few bits, a far weaker sign than the names
  // that open the other two.
  if (HasAt(head, 0, "OggS")) {
    ReadOgg(file, head, info);
  } else if (HasAt(head, 0, "RIFF") && HasAt(head, 8, "WAVE")) {
    ReadWav(file, head, info);
  } else if (LooksLikeMp3(head)) {
    ReadMp3(file, std::move(head), info);
  } else {
    info.Problem = "not an Ogg, MP3 or WAV file";
  }
  return info;
}

std::string UnplayableClipMessage(const std::string& path, std::string_view problem) {
  return "Sound \"" + path + "\" cannot be played: " + std::string(problem);
}

}  // namespace crash
