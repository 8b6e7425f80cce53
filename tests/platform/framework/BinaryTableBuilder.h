#pragma once
// Builds binary data tables byte by byte for tests, so that each test shows the exact bytes
// it feeds the parser.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace crash::test {

/// The bytes of one row (or any byte run), appended value by value.
class ByteWriter {
 public:
  ByteWriter& Varint(std::uint64_t value) {
    do {
      const auto byte = static_cast<std::uint8_t>(value & 0x7F);
      value >>= 7;
      m_Bytes.push_back(value != 0 ? (byte | 0x80) : byte);
    } while (value != 0);
    return *this;
  }
  /// A signed 32-bit value as its 32 bits, so negative values take five bytes.
  ByteWriter& Varint32(std::int32_t value) { return Varint(static_cast<std::uint32_t>(value)); }
  ByteWriter& Varint64(std::int64_t value) { return Varint(static_cast<std::uint64_t>(value)); }
  ByteWriter& Byte(std::uint8_t value) {
    m_Bytes.push_back(value);
    return *this;
  }
  template <class Value>
  ByteWriter& Fixed(Value value) {
    std::uint8_t raw[sizeof(Value)];
    std::memcpy(raw, &value, sizeof(Value));  // the test machine is little-endian
    m_Bytes.insert(m_Bytes.end(), raw, raw + sizeof(Value));
    return *this;
  }
  ByteWriter& Raw(std::string_view bytes) {
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

 private:
  std::vector<std::uint8_t> m_Bytes;
};

/// A whole binary table: rows, then the string pool, with the pool offset in front.
class BinaryTableBuilder {
 public:
  BinaryTableBuilder& Row(const ByteWriter& row) {
    m_Rows.push_back(row.Bytes());
    return *this;
  }
  BinaryTableBuilder& String(std::string text) {
    m_Pool.push_back(std::move(text));
    return *this;
  }
  /// Added to the correct pool offset, to damage the header on purpose.
  BinaryTableBuilder& OffsetError(std::int32_t delta) {
    m_OffsetError = delta;
    return *this;
  }

  std::string Build() const {
    ByteWriter body;
    body.Varint(m_Rows.size());
    for (const auto& row : m_Rows) {
      body.Varint(row.size());
      for (std::uint8_t b : row) body.Byte(b);
    }
    ByteWriter file;
    file.Fixed(static_cast<std::int32_t>(4 + body.Bytes().size()) + m_OffsetError);
    for (std::uint8_t b : body.Bytes()) file.Byte(b);
    file.Varint(m_Pool.size());
    for (const auto& text : m_Pool) file.Varint(text.size()).Raw(text);
    return std::string(file.Bytes().begin(), file.Bytes().end());
  }

 private:
  std::vector<std::vector<std::uint8_t>> m_Rows;
  std::vector<std::string> m_Pool;
  std::int32_t m_OffsetError = 0;
};

}  // namespace crash::test
