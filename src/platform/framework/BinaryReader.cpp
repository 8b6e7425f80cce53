/*
 * Decodes little-endian numbers, decimals, characters and 7-bit integers from a byte slice, moving
 * one shared position forward. Fixed-width reads go through one template, which asks Require for
 * enough bytes before touching them. The first failure is stored as text, and from then on Require
 * refuses, so reads yield zero or empty values and the position stays put.
 */
#include "platform/framework/BinaryReader.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "platform/framework/Utf8Text.h"

namespace crash {

void BinaryReader::Fail(std::string_view message) {
  if (m_Error.empty()) m_Error = message;
}

bool BinaryReader::ReportShortfall(std::size_t count) {
  // An earlier error is the real cause, so no shortfall message is built after it.
  if (!Ok()) return false;
  Fail("Unexpected end of data: " + std::to_string(count) + " byte(s) needed at byte " +
       std::to_string(m_Position) + ", " + std::to_string(Remaining()) + " left.");
  return false;
}

// Assembles the value in an unsigned integer of the same size and then reinterprets its bits, so
// the result does not depend on the host's byte order, and floats and signed types share the code.
template <class Value>
Value BinaryReader::ReadLittleEndian() {
  if (!Require(sizeof(Value))) return Value{};
  using Bits = std::conditional_t<sizeof(Value) == 1, std::uint8_t,
               std::conditional_t<sizeof(Value) == 2, std::uint16_t,
               std::conditional_t<sizeof(Value) == 4, std::uint32_t, std::uint64_t>>>;
  Bits bits = 0;
  for (std::size_t i = 0; i < sizeof(Value); ++i) {
    // The byte is widened before the shift so high bytes of a 64-bit value are not lost. Bytes 34
    // 12 (hex) give 0x34 | 0x12 << 8 = 0x1234.
    bits |= static_cast<Bits>(static_cast<Bits>(m_Bytes[m_Position + i]) << (8 * i));
  }
  m_Position += sizeof(Value);
  return std::bit_cast<Value>(bits);
}

bool BinaryReader::ReadBoolean() { return ReadByte() != 0; }
std::uint8_t BinaryReader::ReadByte() { return ReadLittleEndian<std::uint8_t>(); }
std::int8_t BinaryReader::ReadSByte() { return ReadLittleEndian<std::int8_t>(); }
std::int16_t BinaryReader::ReadInt16() { return ReadLittleEndian<std::int16_t>(); }
std::uint16_t BinaryReader::ReadUInt16() { return ReadLittleEndian<std::uint16_t>(); }
std::int32_t BinaryReader::ReadInt32() { return ReadLittleEndian<std::int32_t>(); }
std::uint32_t BinaryReader::ReadUInt32() { return ReadLittleEndian<std::uint32_t>(); }
std::int64_t BinaryReader::ReadInt64() { return ReadLittleEndian<std::int64_t>(); }
std::uint64_t BinaryReader::ReadUInt64() { return ReadLittleEndian<std::uint64_t>(); }
float BinaryReader::ReadSingle() { return ReadLittleEndian<float>(); }
double BinaryReader::ReadDouble() { return ReadLittleEndian<double>(); }

Decimal BinaryReader::ReadDecimal() {
  const std::uint32_t low = ReadUInt32();
  const std::uint32_t mid = ReadUInt32();
  const std::uint32_t high = ReadUInt32();
  const std::uint32_t flags = ReadUInt32();
  if (!Ok()) return {};
  const auto value = Decimal::FromWords(low, mid, high, flags);
  // The flags word was the last one read, so it starts 4 bytes before the current position.
  if (!value) Fail("Invalid decimal flags word at byte " + std::to_string(m_Position - 4) + ".");
  return value.value_or(Decimal{});
}

char16_t BinaryReader::ReadChar() {
  if (!Require(1)) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(m_Bytes.data() + m_Position), Remaining());
  std::size_t length = 0;
  // The decoder sees at most 4 bytes, fewer near the end of the data.
  const auto value = Utf8Text::DecodeOne(rest.substr(0, std::min<std::size_t>(rest.size(), 4)), length);
  // A code point above 0xFFFF does not fit in one char16_t, so it is refused although it may be
  // valid UTF-8.
  if (!value || *value > 0xFFFF) {
    Fail("Invalid UTF-8 character at byte " + std::to_string(m_Position) + ".");
    return 0;
  }
  m_Position += length;
  return static_cast<char16_t>(*value);
}

// Bytes AC 02 (hex) decode as 0x2C + (2 << 7) = 44 + 256 = 300. The byte limit is the width
// divided by 7, rounded up: 38 / 7 = 5 for 32 bits and 70 / 7 = 10 for 64.
std::uint64_t BinaryReader::ReadVarint(int bits) {
  const int maxBytes = (bits + 6) / 7;
  // Bits of the last byte that still fit: 4 for 32-bit values, 1 for 64-bit values.
  const int lastByteBits = bits - 7 * (maxBytes - 1);
  if (!Ok()) return 0;
  std::uint64_t value = 0;
  // Byte by byte from the buffer: a checked read a byte costs more than the decoding.
  for (int i = 0; i < maxBytes; ++i) {
    if (!Require(1)) return 0;
    const std::uint8_t byte = m_Bytes[m_Position++];
    const bool last = i == maxBytes - 1;
    // This also catches a continuation bit on the last byte. For 32 bits, 0x0F passes, while 0x10
    // and 0x80 leave a nonzero remainder after the shift by 4.
    if (last && (byte >> lastByteBits) != 0) {
      Fail(kInvalid7BitInt);
      return 0;
    }
    value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
    if ((byte & 0x80) == 0) return value;
  }
  return value;
}

std::size_t BinaryReader::ReadLength(std::string_view what) {
  const std::size_t start = m_Position;
  const std::int32_t length = Read7BitEncodedInt32();
  if (!Ok()) return 0;
  // Checked against the bytes after the prefix, so callers can reserve or slice by the result
  // without running past the data.
  if (length < 0 || static_cast<std::size_t>(length) > Remaining()) {
    Fail(std::string(what) + " " + std::to_string(length) + " at byte " + std::to_string(start) +
         " exceeds the " + std::to_string(Remaining()) + " byte(s) that follow.");
    return 0;
  }
  return static_cast<std::size_t>(length);
}

std::span<const std::uint8_t> BinaryReader::ReadBytes(std::size_t count) {
  if (!Require(count)) return {};
  const auto slice = m_Bytes.subspan(m_Position, count);
  m_Position += count;
  return slice;
}

}  // namespace crash
