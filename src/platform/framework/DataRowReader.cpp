/*
 * Reads one table row value by value, from tab-separated text or packed bytes, behind a single set
 * of typed calls. BeginText or BeginBytes has to come first, since it picks the format and wipes
 * the state of the previous row. Each typed read hands ReadValue a text parser and a binary read,
 * and only the one for the current format runs. Text reads move a cursor along the row through
 * NextColumn, while binary reads advance m_Binary. The first error stops the reads that follow.
 */
#include "platform/framework/DataRowReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/framework/TextTableParser.h"
#include "platform/framework/TextValueParser.h"

namespace crash {
namespace {
// Wraps the parser template for one integer type in a lambda, so that it can be passed to
// ReadValue like the plain parse functions.
template <class Integer>
auto IntegerParser() {
  return [](std::string_view text) { return TextValueParser::ParseInteger<Integer>(text); };
}

/// Where the column starting at `start` ends (its tab), or npos for the last: eight bytes at a
/// time, the lowest tab of a word found by the classic zero-byte test (exact for the lowest).
std::size_t ColumnEnd(std::string_view row, std::size_t start) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t i = start;
  // The condition keeps the eight-byte load inside the row; memcpy is used because a column can
  // start at an unaligned address.
  for (std::uint64_t word; i + sizeof word <= row.size(); i += sizeof word) {
    std::memcpy(&word, row.data() + i, sizeof word);
    // After the XOR a tab byte is zero and every other byte is not, which turns the search for a
    // tab into a search for a zero byte.
    const std::uint64_t v = word ^ (kOnes * static_cast<unsigned char>(TextTableParser::kColumnSeparator));
    // With the first tab at byte 2 of the word, subtracting the ones turns that zero into 0xFF, so
    // bit 23 is the lowest bit left; 23 / 8 gives 2. This takes the first byte in memory as the
    // lowest of the word, as on little-endian machines.
    if (const std::uint64_t tabs = (v - kOnes) & ~v & kHighBits) return i + static_cast<std::size_t>(std::countr_zero(tabs)) / 8;
  }
  // Fewer than eight bytes remain here, so they are checked one at a time.
  for (; i < row.size(); ++i)
    if (row[i] == TextTableParser::kColumnSeparator) return i;
  return std::string_view::npos;
}
}  // namespace

void DataRowReader::BeginText(std::string_view row) {
  m_IsText = true;
  m_Row = row;
  m_NextColumn = 0;
  m_ColumnStart = 0;
  // Needs m_Row and both cursor fields set first, because it walks over column 0 from the start of
  // the row.
  SeekColumn(kIdColumn);
  // Ok() also asks m_Binary in text mode, so an error left by an earlier binary row would block
  // this one without a fresh reader.
  m_Binary = BinaryReader({});
  m_Pool = nullptr;
  m_Error.clear();
}

void DataRowReader::BeginBytes(std::span<const std::uint8_t> row, const DataTableStringPool& pool) {
  m_IsText = false;
  m_Row = {};
  m_Binary = BinaryReader(row);
  // Only the address is kept, so the pool must outlive the reads of this row.
  m_Pool = &pool;
  m_Error.clear();
}

void DataRowReader::Fail(std::string_view message) {
  // Later messages are dropped, also when the binary reader has already failed, so the report
  // names the cause and not a consequence.
  if (Ok()) m_Error = message;
}

void DataRowReader::FailColumn(std::string_view text, std::string_view typeName) {
  // NextColumn has already stepped past the bad column, hence the minus one.
  Fail("column " + std::to_string(m_NextColumn - 1) + " \"" + std::string(text) + "\" is not a valid " +
       std::string(typeName) + ".");
}

std::optional<std::string_view> DataRowReader::NextColumn() {
  // npos means the last column has been taken. A row that ends in a tab still has an empty column
  // after it: the start then equals the row's size, which is not npos.
  if (m_ColumnStart == std::string_view::npos) {
    // Tabs separate columns, so two tabs mean three columns. They are counted only here, on the
    // failure path.
    const std::size_t columns = 1 + static_cast<std::size_t>(std::count(m_Row.begin(), m_Row.end(), TextTableParser::kColumnSeparator));
    Fail("column " + std::to_string(m_NextColumn) + " is missing: the row has only " + std::to_string(columns) +
         " column(s).");
    return std::nullopt;
  }
  const std::size_t end = ColumnEnd(m_Row, m_ColumnStart);
  const std::string_view column = m_Row.substr(m_ColumnStart, end == std::string_view::npos ? end : end - m_ColumnStart);
  m_ColumnStart = end == std::string_view::npos ? end : end + 1;
  ++m_NextColumn;
  return TextTableParser::TrimQuotes(column);
}

void DataRowReader::SeekColumn(std::size_t column) {
  // Columns are found only by walking forward, so a step back starts again at column 0.
  if (column < m_NextColumn) m_NextColumn = 0, m_ColumnStart = 0;
  while (m_NextColumn < column && m_ColumnStart != std::string_view::npos) {
    const std::size_t end = ColumnEnd(m_Row, m_ColumnStart);
    m_ColumnStart = end == std::string_view::npos ? end : end + 1;
    ++m_NextColumn;
  }
  // Set even when the row ran out, so that the error names the column that was wanted. A row with
  // only columns 0 and 1 reads its id, seeks column 3 and then reports column 3 as missing, with 2
  // columns present.
  m_NextColumn = column;
}

std::int32_t DataRowReader::ReadId() {
  if (m_IsText) SeekColumn(kIdColumn);
  const std::int32_t id = ReadInt32();
  // Jumps over column 2, the description, which binary rows do not contain.
  if (m_IsText && Ok()) SeekColumn(kFirstValueColumn);
  return id;
}

void DataRowReader::SkipTextColumn() {
  // The skipped column must still exist: on a row that has run out, NextColumn records an error.
  if (m_IsText && Ok()) NextColumn();
}

bool DataRowReader::ReadBool() {
  return ReadValue("bool", TextValueParser::ParseBool, [](BinaryReader& r) { return r.ReadBoolean(); });
}

std::uint8_t DataRowReader::ReadByte() {
  return ReadValue("byte", IntegerParser<std::uint8_t>(), [](BinaryReader& r) { return r.ReadByte(); });
}

std::int8_t DataRowReader::ReadSByte() {
  return ReadValue("sbyte", IntegerParser<std::int8_t>(), [](BinaryReader& r) { return r.ReadSByte(); });
}

char16_t DataRowReader::ReadChar() {
  return ReadValue("char", TextValueParser::ParseChar, [](BinaryReader& r) { return r.ReadChar(); });
}

std::int16_t DataRowReader::ReadInt16() {
  return ReadValue("int16", IntegerParser<std::int16_t>(), [](BinaryReader& r) { return r.ReadInt16(); });
}

std::uint16_t DataRowReader::ReadUInt16() {
  return ReadValue("uint16", IntegerParser<std::uint16_t>(), [](BinaryReader& r) { return r.ReadUInt16(); });
}

std::int32_t DataRowReader::ReadInt32() {
  return ReadValue("int32", IntegerParser<std::int32_t>(),
                   [](BinaryReader& r) { return r.Read7BitEncodedInt32(); });
}

std::uint32_t DataRowReader::ReadUInt32() {
  return ReadValue("uint32", IntegerParser<std::uint32_t>(),
                   [](BinaryReader& r) { return r.Read7BitEncodedUInt32(); });
}

std::int64_t DataRowReader::ReadInt64() {
  return ReadValue("int64", IntegerParser<std::int64_t>(),
                   [](BinaryReader& r) { return r.Read7BitEncodedInt64(); });
}

std::uint64_t DataRowReader::ReadUInt64() {
  return ReadValue("uint64", IntegerParser<std::uint64_t>(),
                   [](BinaryReader& r) { return r.Read7BitEncodedUInt64(); });
}

float DataRowReader::ReadFloat() {
  return ReadValue("float", TextValueParser::ParseFloat, [](BinaryReader& r) { return r.ReadSingle(); });
}

double DataRowReader::ReadDouble() {
  return ReadValue("double", TextValueParser::ParseDouble, [](BinaryReader& r) { return r.ReadDouble(); });
}

Decimal DataRowReader::ReadDecimal() {
  return ReadValue("decimal", Decimal::Parse, [](BinaryReader& r) { return r.ReadDecimal(); });
}

std::string DataRowReader::ReadString() {
  // Any text is accepted, so a string column in a text row fails only when it is missing.
  const auto asText = [](std::string_view text) { return std::optional<std::string>(text); };
  const auto fromPool = [this](BinaryReader& r) {
    // Taken before the index is read, so the message points at the index's first byte.
    const std::size_t start = r.Position();
    const std::int32_t index = r.Read7BitEncodedInt32();
    // The error is already held by m_Binary, and the index cannot be relied on.
    if (!r.Ok()) return std::string();
    // A pool of 3 strings accepts 0 to 2; the sign is tested before the cast to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= m_Pool->size()) {
      Fail("string index " + std::to_string(index) + " at byte " + std::to_string(start) +
           " is out of range: the string pool holds " + std::to_string(m_Pool->size()) + " string(s).");
      return std::string();
    }
    // The row gets its own copy, because DataTableBase::ParseBinary drops the pool when it
    // returns.
    return std::string((*m_Pool)[static_cast<std::size_t>(index)]);
  };
  return ReadValue("string", asText, fromPool);
}

}  // namespace crash
