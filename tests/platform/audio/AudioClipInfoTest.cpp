/*
 * Builds tiny Ogg, MP3 and WAV files in memory, writes them to a temporary directory and checks
 * the format, length or problem that ReadAudioClipInfo finds. The Append helpers write text and
 * integers in the byte order each format uses, the helpers above the fixture stack these into
 * pages, frames, tags and chunks, and Concat joins the pieces into a file. Only the headers carry
 * meaning, and the audio data is filler. One test reads the game's own sound files instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClipInfo.h"
#include "support/TempDirectory.h"
#include "support/TestFiles.h"

namespace crash {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& b, std::string_view text) { b.insert(b.end(), text.begin(), text.end()); }
// Writes the lowest byte first. 22050 is 0x5622, so as four bytes it becomes 22 56 00 00.
void AppendLittle(Bytes& b, std::uint64_t v, int count) {
  for (int i = 0; i < count; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Highest byte first, as the Xing tag stores its numbers.
void AppendBig32(Bytes& b, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void AppendZeros(Bytes& b, std::size_t count) { b.insert(b.end(), count, 0); }

/// One Ogg page holding a single packet (`body`), with the given granule position.
Bytes OggPage(std::int64_t granule, const Bytes& body) {
  // The body must stay below 255 bytes. Its size is stored in one byte, and in Ogg a value of 255
  // means that the packet continues in the next segment.
  Bytes page;
  Append(page, "OggS");
  page.push_back(0);  // version
  page.push_back(0);  // header type
  AppendLittle(page, static_cast<std::uint64_t>(granule), 8);
  AppendLittle(page, 1234, 4);  // serial
  AppendLittle(page, 0, 4);     // sequence
  AppendLittle(page, 0, 4);     // checksum (not checked)
  // One segment, followed by a segment table with a single entry, the length of the body.
  page.push_back(1);
  page.push_back(static_cast<std::uint8_t>(body.size()));
  page.insert(page.end(), body.begin(), body.end());
  return page;
}

Bytes VorbisIdPacket(std::uint32_t rate) {
  Bytes p{1};
  Append(p, "vorbis");
  AppendLittle(p, 0, 4);  // version
  p.push_back(1);         // channels
  AppendLittle(p, rate, 4);
  // Filler that brings the packet to the 30 bytes of a Vorbis identification header.
  AppendZeros(p, 14);
  return p;
}

Bytes OpusHeadPacket(std::uint16_t preSkip) {
  Bytes p;
  Append(p, "OpusHead");
  p.push_back(1);  // version
  p.push_back(1);  // channels
  // Samples at 48 kHz to be dropped from the start, which the reader has to subtract from the last
  // granule.
  AppendLittle(p, preSkip, 2);
  AppendLittle(p, 48000, 4);
  AppendZeros(p, 3);
  return p;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// MPEG 1 layer III, 128 kbit/s, 44.1 kHz, joint stereo: 417-byte frames of 1152 samples.
constexpr std::uint8_t kFrameHeader[4] = {0xFF, 0xFB, 0x90, 0x40};
// 144 * 128000 / 44100 is 417.96, rounded down for a frame without the padding byte.
constexpr std::size_t kFrameBytes = 417;

Bytes CbrFrames(int count) {
  Bytes b;
  for (int i = 0; i < count; ++i) {
    b.insert(b.end(), std::begin(kFrameHeader), std::end(kFrameHeader));
    // The header's four bytes count towards the frame length.
    AppendZeros(b, kFrameBytes - 4);
  }
  return b;
}

/// A first frame carrying a Xing tag (all fields) and a LAME tag with the encoder's gap.
Bytes XingFrame(std::uint32_t frames, int delay, int padding, std::string_view tag = "Xing") {
  Bytes b(std::begin(kFrameHeader), std::end(kFrameHeader));
  AppendZeros(b, 32);  // side information of a stereo MPEG 1 frame
  Append(b, tag);
  // The four low bits announce the frame count, byte count, seek table and quality, which follow
  // in this order.
  AppendBig32(b, 0x0F);
  AppendBig32(b, frames);
  AppendBig32(b, 100000);  // bytes
  AppendZeros(b, 100);     // seek table
  AppendBig32(b, 50);      // quality
  Append(b, "LAME3.100");
  AppendZeros(b, 12);
  // Delay and padding are 12 bits each, packed into three bytes. A delay of 576 (0x240) and a
  // padding of 1000 (0x3E8) become 24 03 E8.
  b.push_back(static_cast<std::uint8_t>(delay >> 4));
  b.push_back(static_cast<std::uint8_t>(((delay & 0x0F) << 4) | (padding >> 8)));
  b.push_back(static_cast<std::uint8_t>(padding & 0xFF));
  // Fills the frame to its full length, so that the next header comes where this one says the
  // frame ends.
  b.resize(kFrameBytes);
  return b;
}

Bytes Id3v2Tag(std::uint32_t bodySize) {
  Bytes b;
  Append(b, "ID3");
  b.push_back(4);
  b.push_back(0);
  b.push_back(0);  // flags
  // ID3v2 stores the size with seven bits to a byte, keeping the top bit clear. 700 is 5 * 128 +
  // 60, which gives 00 00 05 3C.
  for (int shift : {21, 14, 7, 0}) b.push_back(static_cast<std::uint8_t>((bodySize >> shift) & 0x7F));
  AppendZeros(b, bodySize);
  return b;
}

Bytes Id3v1Tag() {
  Bytes b;
  Append(b, "TAG");
  // An ID3v1 tag is always 128 bytes: three letters and 125 more.
  AppendZeros(b, 125);
  return b;
}

// The declared and the actual data size are separate, so that a file can promise more than it
// holds.
Bytes Wav(std::uint32_t declaredData, std::size_t actualData, bool withListChunk) {
  Bytes b;
  Append(b, "RIFF");
  // The overall RIFF size is left at zero, so the length has to be found without it.
  AppendLittle(b, 0, 4);
  Append(b, "WAVE");
  Append(b, "fmt ");
  AppendLittle(b, 16, 4);
  AppendLittle(b, 1, 2);          // PCM
  AppendLittle(b, 1, 2);          // mono
  AppendLittle(b, 22050, 4);      // sample rate
  AppendLittle(b, 22050 * 2, 4);  // byte rate
  AppendLittle(b, 2, 2);
  AppendLittle(b, 16, 2);
  if (withListChunk) {  // an odd-sized chunk is padded to an even length
    Append(b, "LIST");
    AppendLittle(b, 3, 4);
    AppendZeros(b, 4);
  }
  Append(b, "data");
  AppendLittle(b, declaredData, 4);
  AppendZeros(b, actualData);
  return b;
}

class AudioClipInfoTest : public ::testing::Test {
 protected:
  // The default name has no extension, so the format must be recognised from the contents.
  AudioClipInfo Read(const Bytes& bytes, std::string_view name = "clip") {
    return ReadAudioClipInfo(m_Files.Write(name, bytes));
  }
  TempDirectory m_Files;
};

TEST_F(AudioClipInfoTest, LengthsComeFromTheHeaders) {
  struct Case {
    const char* Name;
    Bytes File;
    AudioFileFormat Format;
    float Seconds;
  };
  // The expected lengths follow from the headers: 33075 / 22050 = 1.5 s for Vorbis, (96312 - 312)
  // / 48000 = 2 s for Opus, and 40 * 417 * 8 / 128000 = 1.0425 s for plain MP3. The 300 bytes
  // between the Vorbis pages are filler the reader must get past. The shortened WAV declares 10 s
  // but holds 22050 bytes, which is 0.5 s at 44100 bytes per second.
  const Case cases[] = {
      {"Vorbis: last granule over the rate",
       Concat({OggPage(0, VorbisIdPacket(22050)), Bytes(300, 0x55), OggPage(33075, Bytes(20, 1))}),
       AudioFileFormat::OggVorbis, 1.5f},
      {"Opus: 48 kHz granules less the pre-skip",
       Concat({OggPage(0, OpusHeadPacket(312)), OggPage(96312, Bytes(9, 2))}), AudioFileFormat::OggOpus, 2.0f},
      {"MP3 without a tag: bytes over the bit rate", CbrFrames(40), AudioFileFormat::Mp3,
       40 * kFrameBytes * 8 / 128000.0f},
      {"MP3 between ID3v2 and ID3v1 tags", Concat({Id3v2Tag(700), CbrFrames(40), Id3v1Tag()}),
       AudioFileFormat::Mp3, 40 * kFrameBytes * 8 / 128000.0f},
      {"MP3 with a Xing frame count and the encoder gap removed",
       Concat({XingFrame(100, 576, 1000), CbrFrames(3)}), AudioFileFormat::Mp3, (100 * 1152 - 1576) / 44100.0f},
      {"MP3 with an Info tag (constant bit rate)", Concat({Id3v2Tag(20), XingFrame(50, 0, 0, "Info")}),
       AudioFileFormat::Mp3, 50 * 1152 / 44100.0f},
      {"WAV: data size over the byte rate", Wav(44100, 44100, true), AudioFileFormat::Wav, 1.0f},
      {"WAV cut short: only the bytes that are there", Wav(441000, 22050, false), AudioFileFormat::Wav, 0.5f},
  };
  for (const Case& c : cases) {
    const AudioClipInfo info = Read(c.File);
    EXPECT_TRUE(info.Playable()) << c.Name << ": " << info.Problem;
    EXPECT_EQ(info.Format, c.Format) << c.Name;
    // ASSERT, because the value is dereferenced below.
    ASSERT_TRUE(info.LengthSeconds.has_value()) << c.Name;
    EXPECT_NEAR(*info.LengthSeconds, c.Seconds, 1e-4f) << c.Name;
  }
}

TEST_F(AudioClipInfoTest, GeneratedAssetsReportTheirLengths) {
  // The lengths tools/make_sounds.sh gives them.
  const std::pair<const char*, float> cases[] = {
      {"Sounds/checkpoint.ogg", 1.25f}, {"Sounds/explosion.ogg", 2.0f}, {"UI/UISounds/ui_click.ogg", 0.06f},
      {"Music/background.mp3", 16.0f}, {"Music/about.mp3", 19.2f}};
  for (const auto& [asset, seconds] : cases) {
    const AudioClipInfo info = ReadAudioClipInfo(test::GameAsset(asset));
    ASSERT_TRUE(info.LengthSeconds.has_value()) << asset << ": " << info.Problem;
    EXPECT_NEAR(*info.LengthSeconds, seconds, 0.01f) << asset;
  }
}

TEST_F(AudioClipInfoTest, RecognisedFilesWithoutALengthStayPlayable) {
  // The last page was cut off: no page ends at the end of the file.
  Bytes cut = Concat({OggPage(0, VorbisIdPacket(22050)), OggPage(22050, Bytes(40, 3))});
  // The last page announces 40 bytes of body and only 30 remain, so it cannot supply the length.
  // The first page is whole, which is enough to recognise Vorbis.
  cut.resize(cut.size() - 10);
  const AudioClipInfo info = Read(cut);
  EXPECT_TRUE(info.Playable());
  EXPECT_EQ(info.Format, AudioFileFormat::OggVorbis);
  EXPECT_FALSE(info.LengthSeconds.has_value());
}

TEST_F(AudioClipInfoTest, UnplayableFilesSayWhy) {
  struct Case {
    const char* Name;
    Bytes File;
    const char* Problem;
  };
  // Each case fails at a different depth: no bytes, no known signature, a known container with
  // another codec, a tag with no frame behind it, a container without its chunks.
  const Case cases[] = {
      {"empty file", {}, "the file is empty"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, "not an Ogg, MP3 or WAV file"},
      {"Ogg of another codec", OggPage(0, Bytes{'f', 'L', 'a', 'C', 0, 0, 0, 0}), "an Ogg file without a Vorbis or Opus stream"},
      {"ID3 tag over no audio", Concat({Id3v2Tag(64), Bytes(200, 0x11)}), "no MPEG audio frame"},
      {"WAV without a data chunk", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "a WAV file without a format or data chunk"},
  };
  for (const Case& c : cases) {
    const AudioClipInfo info = Read(c.File);
    EXPECT_FALSE(info.Playable()) << c.Name;
    EXPECT_EQ(info.Problem, c.Problem) << c.Name;
  }
  // PathOf only names the file and nothing is written, so this is the case of a missing file.
  EXPECT_EQ(ReadAudioClipInfo(m_Files.PathOf("absent.ogg")).Problem, "no such file");
}

TEST(UnplayableClipMessageTest, NamesTheFileAndTheProblem) {
  // The whole sentence is compared because the audio backend's log warnings use the same wording.
  EXPECT_EQ(UnplayableClipMessage("Assets/GameMain/Sounds/x.ogg", "no such file"),
            "Sound \"Assets/GameMain/Sounds/x.ogg\" cannot be played: no such file");
}

}  // namespace
}  // namespace crash
