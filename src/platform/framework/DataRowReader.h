#pragma once
// Reads one data-table row column by column, from either format, so that a row type states its
// columns once. Text rows: the id is column 1, column 2 is a free description, and the row
// type's own columns follow from column 3 in order (column 0 is never read). Binary rows: the
// same columns in the same order with nothing for the unread text columns; the id, 32-bit and
// 64-bit integers are 7-bit encoded, strings are 7-bit encoded indices into the string pool.
//
// Errors are sticky: the first one is kept and later reads return zero values. The reader is
// reused from row to row and allocates nothing per row; it does not own the row or the pool.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/framework/BinaryReader.h"
#include "platform/framework/DataTableStringPool.h"
#include "platform/framework/Decimal.h"

namespace crash {

class DataRowReader {
 public:
  static constexpr std::size_t kIdColumn = 1;
  static constexpr std::size_t kFirstValueColumn = 3;

  /// Starts reading a text row (one line, without its line end).
  void BeginText(std::string_view row);
  /// Starts reading a binary row whose string columns index `pool`.
  void BeginBytes(std::span<const std::uint8_t> row, const DataTableStringPool& pool);

  bool IsText() const { return m_IsText; }
  bool Ok() const { return m_Error.empty() && m_Binary.Ok(); }
  /// The first problem met in this row, naming the column (text) or byte (binary).
  std::string Error() const { return m_Error.empty() ? m_Binary.Error() : m_Error; }
  void Fail(std::string_view message);

  /// The row id; in text rows it moves on to the first value column.
  std::int32_t ReadId();
  bool ReadBool();
  std::uint8_t ReadByte();
  std::int8_t ReadSByte();
  char16_t ReadChar();
  std::int16_t ReadInt16();
  std::uint16_t ReadUInt16();
  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  std::int64_t ReadInt64();
  std::uint64_t ReadUInt64();
  float ReadFloat();
  double ReadDouble();
  Decimal ReadDecimal();
  std::string ReadString();
  /// Steps over a text column that the row type does not read; binary rows hold nothing for it.
  void SkipTextColumn();

  /// A value of a type this layer does not know (colours, vectors, dates): `parse` turns the
  /// next text column into an optional value, `read` reads the binary encoding from the reader.
  /// `typeName` names the type in the error message.
  template <class Parse, class Read>
  auto ReadValue(std::string_view typeName, Parse parse, Read read) -> decltype(read(std::declval<BinaryReader&>()));

 private:
  /// The next text column, or none (with the error recorded) when the row has no more.
  std::optional<std::string_view> NextColumn();
  /// Makes `column` the next one NextColumn gives.
  void SeekColumn(std::size_t column);
  template <class Value, class Parse>
  Value ParseColumn(std::string_view typeName, Parse parse);
  void FailColumn(std::string_view text, std::string_view typeName);

  // Text columns are found as they are read, not split up front: a row is walked once.
  bool m_IsText = true;
  std::string_view m_Row;
  std::size_t m_NextColumn = 0;      // the index of the column at m_ColumnStart
  std::size_t m_ColumnStart = 0;     // where that column starts in the row; npos past the last
  BinaryReader m_Binary{{}};
  const DataTableStringPool* m_Pool = nullptr;
  std::string m_Error;
};

template <class Value, class Parse>
Value DataRowReader::ParseColumn(std::string_view typeName, Parse parse) {
  const std::optional<std::string_view> column = NextColumn();
  if (!column) return Value{};
  const std::optional<Value> value = parse(*column);
  if (!value) {
    FailColumn(*column, typeName);
    return Value{};
  }
  return *value;
}

template <class Parse, class Read>
auto DataRowReader::ReadValue(std::string_view typeName, Parse parse, Read read)
    -> decltype(read(std::declval<BinaryReader&>())) {
  using Value = decltype(read(std::declval<BinaryReader&>()));
  if (!Ok()) return Value{};
  if (m_IsText) return ParseColumn<Value>(typeName, parse);
  return read(m_Binary);
}

}  // namespace crash
