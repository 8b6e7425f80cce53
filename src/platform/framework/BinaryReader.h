#pragma once
// A little-endian reader over a byte slice, the way binary data tables are read. Errors are
// sticky: the first failure is kept in Error(), every later read returns a zero value, so a row
// type can read all its columns and check once at the end. The reader does not own the bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/framework/Decimal.h"

namespace crash {

class BinaryReader {
 public:
  /// The exact error text of a 7-bit encoded integer that is too long or overflows.
  static constexpr std::string_view kInvalid7BitInt = "7 bit encoded int is invalid.";

  explicit BinaryReader(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}

  std::size_t Position() const { return m_Position; }
  std::size_t Remaining() const { return m_Bytes.size() - m_Position; }
  bool Ok() const { return m_Error.empty(); }
  const std::string& Error() const { return m_Error; }
  /// Records a failure unless one is already recorded.
  void Fail(std::string_view message);

  /// One byte; any value other than 0 reads as true.
  bool ReadBoolean();
  std::uint8_t ReadByte();
  std::int8_t ReadSByte();
  std::int16_t ReadInt16();
  std::uint16_t ReadUInt16();
  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  std::int64_t ReadInt64();
  std::uint64_t ReadUInt64();
  float ReadSingle();
  double ReadDouble();
  /// 16 bytes: low, middle and high magnitude words, then the flags word.
  Decimal ReadDecimal();
  /// One UTF-8 encoded character of one to three bytes.
  char16_t ReadChar();

  /// Seven bits per byte, lowest group first, high bit set on every byte but the last; at most
  /// 5 bytes (10 for 64 bits), and the last byte may not carry bits beyond the value's width.
  std::int32_t Read7BitEncodedInt32() { return static_cast<std::int32_t>(Read7BitEncodedUInt32()); }
  std::uint32_t Read7BitEncodedUInt32() { return static_cast<std::uint32_t>(ReadVarint(32)); }
  std::int64_t Read7BitEncodedInt64() { return static_cast<std::int64_t>(Read7BitEncodedUInt64()); }
  std::uint64_t Read7BitEncodedUInt64() { return ReadVarint(64); }

  /// A 7-bit encoded count or length that must be 0 or more and no more than the remaining bytes;
  /// `what` names it in the error ("row length").
  std::size_t ReadLength(std::string_view what);
  /// The next `count` bytes; an empty slice after a failure.
  std::span<const std::uint8_t> ReadBytes(std::size_t count);

 private:
  std::uint64_t ReadVarint(int bits);
  template <class Value>
  Value ReadLittleEndian();
  // Inline: it guards every read; only a failure leaves the header.
  bool Require(std::size_t count) { return (Ok() && count <= Remaining()) || ReportShortfall(count); }
  /// Records that `count` bytes are missing (unless an error is already kept); false.
  bool ReportShortfall(std::size_t count);

  std::span<const std::uint8_t> m_Bytes;
  std::size_t m_Position = 0;
  std::string m_Error;
};

}  // namespace crash
