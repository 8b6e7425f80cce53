#pragma once
// The checks the data-table fuzz targets run on each input, shared with the unit test that
// replays the seed corpora. Whatever the bytes, parsing must not crash, a refusal must say why
// and leave the table empty, and an accepted table must find every row it kept by its id.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"
#include "platform/framework/DataTable.h"

namespace crash::fuzz {

/// Two columns, like most of the game's tables, so random input often parses to the end.
class NamedRow final : public DataRowBase {
 public:
  static constexpr std::string_view TypeName = "DRFuzzNamed";
  bool ParseDataRow(DataRowReader& reader) override {
    m_Id = reader.ReadId();
    m_Name = reader.ReadString();
    return reader.Ok();
  }

 private:
  std::string m_Name;
};

/// One column of every value type the framework reads.
class EveryTypeRow final : public DataRowBase {
 public:
  static constexpr std::string_view TypeName = "DRFuzzEveryType";
  bool ParseDataRow(DataRowReader& reader) override {
    m_Id = reader.ReadId();
    m_Bool = reader.ReadBool();
    m_Byte = reader.ReadByte();
    m_SByte = reader.ReadSByte();
    m_Char = reader.ReadChar();
    m_Int16 = reader.ReadInt16();
    m_UInt16 = reader.ReadUInt16();
    m_Int32 = reader.ReadInt32();
    m_UInt32 = reader.ReadUInt32();
    reader.SkipTextColumn();
    m_Int64 = reader.ReadInt64();
    m_UInt64 = reader.ReadUInt64();
    m_Float = reader.ReadFloat();
    m_Double = reader.ReadDouble();
    m_Decimal = reader.ReadDecimal();
    m_String = reader.ReadString();
    return reader.Ok();
  }

 private:
  bool m_Bool = false;
  std::uint8_t m_Byte = 0;
  std::int8_t m_SByte = 0;
  char16_t m_Char = 0;
  std::int16_t m_Int16 = 0;
  std::uint16_t m_UInt16 = 0;
  std::int32_t m_Int32 = 0;
  std::uint32_t m_UInt32 = 0;
  std::int64_t m_Int64 = 0;
  std::uint64_t m_UInt64 = 0;
  float m_Float = 0;
  double m_Double = 0;
  Decimal m_Decimal;
  std::string m_String;
};

template <DataRowType T>
bool TableBehaves(std::string_view input, DataTableFormat format) {
  DataTable<T> table;
  std::string error;
  if (!table.Parse(input, format, error)) return !error.empty() && table.Count() == 0;
  if (!error.empty()) return false;
  for (const T& row : table.GetAllDataRows()) {
    if (table.GetDataRow(row.Id()) != &row) return false;
  }
  return true;
}

inline bool TextTableBehaves(std::string_view input) {
  return TableBehaves<NamedRow>(input, DataTableFormat::Text) &&
         TableBehaves<EveryTypeRow>(input, DataTableFormat::Text);
}

inline bool BinaryTableBehaves(std::string_view input) {
  return TableBehaves<NamedRow>(input, DataTableFormat::Binary) &&
         TableBehaves<EveryTypeRow>(input, DataTableFormat::Binary);
}

}  // namespace crash::fuzz
