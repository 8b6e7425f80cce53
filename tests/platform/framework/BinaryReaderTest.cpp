/*
 * Feeds hand-written byte sequences to BinaryReader and checks the values, the read position and
 * the error state. Reads return plain values, and failure is reported on the side through Ok and
 * Error, so a returned 0 alone does not tell success from failure. Each malformed input gets a
 * reader of its own, because the first error sticks and would hide what later reads do.
 */
#include "platform/framework/BinaryReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace crash {
namespace {

// Returns a view, not a copy: the vector must outlive the reader, so the tests keep their bytes in
// named variables instead of passing temporaries.
std::span<const std::uint8_t> Span(const std::vector<std::uint8_t>& bytes) { return bytes; }

struct VarintCase {
  std::int64_t Value;
  std::vector<std::uint8_t> Bytes;
};

// Each byte carries seven bits, lowest group first, and its top bit says that more follow. 300 is
// 2 * 128 + 44, so 44 with the top bit set gives 0xAC, then 0x02. Negative values are encoded as
// their 32 bits and take five bytes, the last holding the top four bits.
TEST(BinaryReaderTest, Reads7BitEncodedInt32) {
  const std::vector<VarintCase> cases = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x80, 0x01}},
      {300, {0xAC, 0x02}},
      {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
      {std::numeric_limits<std::int32_t>::min(), {0x80, 0x80, 0x80, 0x80, 0x08}},
      {std::numeric_limits<std::int32_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
  };
  for (const VarintCase& c : cases) {
    BinaryReader reader(Span(c.Bytes));
    EXPECT_EQ(reader.Read7BitEncodedInt32(), c.Value) << c.Value;
    EXPECT_TRUE(reader.Ok()) << c.Value << ": " << reader.Error();
    EXPECT_EQ(reader.Position(), c.Bytes.size()) << c.Value;
  }
}

TEST(BinaryReaderTest, Reads7BitEncodedInt64AndUnsigned) {
  // Nine bytes of seven bits make 63, so the tenth byte supplies the one missing bit of a 64-bit
  // -1.
  const std::vector<std::uint8_t> minusOne(9, 0xFF);
  std::vector<std::uint8_t> bytes = minusOne;
  bytes.push_back(0x01);
  BinaryReader reader(Span(bytes));
  EXPECT_EQ(reader.Read7BitEncodedInt64(), -1);
  EXPECT_TRUE(reader.Ok()) << reader.Error();

  const std::vector<std::uint8_t> big = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
  BinaryReader unsignedReader(Span(big));
  EXPECT_EQ(unsignedReader.Read7BitEncodedUInt32(), 0xFFFFFFFFu);
}

TEST(BinaryReaderTest, RefusesOverlong7BitIntegers) {
  const std::vector<std::vector<std::uint8_t>> invalid32 = {
      {0x80, 0x80, 0x80, 0x80, 0x80, 0x00},  // a sixth byte
      {0xFF, 0xFF, 0xFF, 0xFF, 0x1F},        // bits beyond 32 in the fifth byte
  };
  for (const auto& bytes : invalid32) {
    BinaryReader reader(Span(bytes));
    EXPECT_EQ(reader.Read7BitEncodedInt32(), 0);
    EXPECT_EQ(reader.Error(), "7 bit encoded int is invalid.");
  }
  // Ten bytes are enough for 64 bits, so a tenth byte that still announces another is already an
  // error, even if the next adds nothing.
  std::vector<std::uint8_t> eleven(10, 0x80);
  eleven.push_back(0x00);
  BinaryReader reader64(Span(eleven));
  reader64.Read7BitEncodedInt64();
  EXPECT_EQ(reader64.Error(), "7 bit encoded int is invalid.");
}

TEST(BinaryReaderTest, TruncationIsStickyAndNamesTheByte) {
  const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03};
  BinaryReader reader(Span(bytes));
  EXPECT_EQ(reader.ReadUInt16(), 0x0201);
  // One byte is left and four are needed. The error names offset 2, where this read began, and the
  // leftover 0x03 is not handed out by the later ReadByte.
  EXPECT_EQ(reader.ReadInt32(), 0);
  EXPECT_FALSE(reader.Ok());
  EXPECT_NE(reader.Error().find("at byte 2"), std::string::npos) << reader.Error();
  // Later reads neither succeed nor replace the first error.
  const std::string first = reader.Error();
  EXPECT_EQ(reader.ReadByte(), 0);
  EXPECT_EQ(reader.Error(), first);

  // The top bit promises another byte, but the data ends here.
  const std::vector<std::uint8_t> cut = {0x80};
  BinaryReader varint(Span(cut));
  varint.Read7BitEncodedInt32();
  EXPECT_FALSE(varint.Ok());
}

TEST(BinaryReaderTest, ReadsLittleEndianFixedValues) {
  const std::vector<std::uint8_t> bytes = {
      0x01,                                            // bool
      0xFE,                                            // sbyte -2
      0x34, 0x12,                                      // uint16 0x1234
      0x00, 0x00, 0x80, 0x3F,                          // float 1
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xBF,  // double -1
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F,  // int64 max
  };
  BinaryReader reader(Span(bytes));
  EXPECT_TRUE(reader.ReadBoolean());
  EXPECT_EQ(reader.ReadSByte(), -2);
  EXPECT_EQ(reader.ReadUInt16(), 0x1234);
  EXPECT_EQ(reader.ReadSingle(), 1.0f);
  EXPECT_EQ(reader.ReadDouble(), -1.0);
  EXPECT_EQ(reader.ReadInt64(), std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(reader.Ok()) << reader.Error();
  EXPECT_EQ(reader.Remaining(), 0u);
}

// The lead byte gives the length and each following byte adds six bits: 0xC3 0xA9 is 3 * 64 + 41 =
// 0xE9. A result must fit one 16-bit unit, so four-byte sequences are refused. 0xC0 0x81 would
// yield 1, which has a one-byte form, and is refused too.
TEST(BinaryReaderTest, ReadsCharactersOfOneToThreeUtf8Bytes) {
  const std::vector<std::uint8_t> bytes = {'A', 0xC3, 0xA9, 0xE4, 0xB8, 0xAD};  // A, é, 中
  BinaryReader reader(Span(bytes));
  EXPECT_EQ(reader.ReadChar(), u'A');
  EXPECT_EQ(reader.ReadChar(), u'é');
  EXPECT_EQ(reader.ReadChar(), u'中');
  EXPECT_TRUE(reader.Ok()) << reader.Error();

  const std::vector<std::vector<std::uint8_t>> invalid = {
      {0xF0, 0x9F, 0x98, 0x80},  // outside 16 bits
      {0xE4, 0xB8},              // cut short
      {0xC0, 0x81},              // overlong
      {0x80},                    // stray continuation byte
  };
  for (const auto& bad : invalid) {
    BinaryReader badReader(Span(bad));
    badReader.ReadChar();
    EXPECT_FALSE(badReader.Ok());
  }
}

TEST(BinaryReaderTest, ReadsDecimalsAndRefusesBadFlags) {
  // 1.50: magnitude 150, scale 2, negative.
  const std::vector<std::uint8_t> good = {150, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0x80};
  BinaryReader reader(Span(good));
  const Decimal value = reader.ReadDecimal();
  EXPECT_TRUE(reader.Ok()) << reader.Error();
  // The magnitude starts at the first byte and the flags fill the last four: byte 14 holds the
  // scale and the top bit of byte 15 the sign, so the value is -150 / 100.
  EXPECT_EQ(value.Low, 150u);
  EXPECT_EQ(value.Scale(), 2);
  EXPECT_TRUE(value.IsNegative());

  const std::vector<std::vector<std::uint8_t>> badFlags = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 29, 0},  // scale 29
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},   // low flag bits set
  };
  for (const auto& bad : badFlags) {
    BinaryReader badReader(Span(bad));
    badReader.ReadDecimal();
    EXPECT_FALSE(badReader.Ok());
  }
}

TEST(BinaryReaderTest, LengthsMustFitTheRemainingBytes) {
  const std::vector<std::uint8_t> fits = {0x02, 'a', 'b'};
  BinaryReader reader(Span(fits));
  // The limit is what remains after the prefix itself: two bytes for a length of 2, an exact fit.
  EXPECT_EQ(reader.ReadLength("string length"), 2u);
  EXPECT_TRUE(reader.Ok());

  const std::vector<std::vector<std::uint8_t>> bad = {
      {0x03, 'a', 'b'},                    // longer than what follows
      {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},      // -1
  };
  // A -1 has to be caught as negative, since as an unsigned size it would become huge. The
  // caller's label must appear in the error to show which length was bad.
  for (const auto& bytes : bad) {
    BinaryReader badReader(Span(bytes));
    EXPECT_EQ(badReader.ReadLength("string length"), 0u);
    EXPECT_NE(badReader.Error().find("string length"), std::string::npos) << badReader.Error();
  }
}

}  // namespace
}  // namespace crash
