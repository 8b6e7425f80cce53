/*
 * Turns a whole file into stored rows. Parse empties the table and picks a format; the splitter
 * then cuts the content into rows, and each is handed through the shared m_Reader to the typed
 * table's AddDataRow. The first bad row ends the parse.
 */
#include "platform/framework/DataTable.h"

#include "platform/framework/BinaryTableParser.h"
#include "platform/framework/TextTableParser.h"

namespace crash {

std::string DataTableBase::FullName() const {
  std::string name(RowTypeName());
  if (!m_Name.empty()) name += "." + m_Name;
  return name;
}

std::string DataTableBase::DuplicateIdMessage(std::int32_t id) const {
  return "Already exist '" + std::to_string(id) + "' in data table '" + FullName() + "'.";
}

bool DataTableBase::Parse(std::string_view content, DataTableFormat format, std::string& error) {
  Clear();
  const bool parsed = format == DataTableFormat::Text ? ParseText(content, error) : ParseBinary(content, error);
  // Rows ahead of the bad one are already stored by then, so they are removed to keep a failed
  // table empty.
  if (!parsed) Clear();
  return parsed;
}

bool DataTableBase::ParseText(std::string_view text, std::string& error) {
  std::vector<TextTableRow> rows;
  if (!TextTableParser::SplitRows(text, rows, error)) return false;
  Reserve(rows.size());
  for (const TextTableRow& row : rows) {
    m_Reader.BeginText(row.Text);
    if (!AddDataRow(m_Reader, error)) {
      // The reader knows only columns, so the place in the file is added here.
      error = "line " + std::to_string(row.LineNumber) + ": " + error;
      return false;
    }
  }
  return true;
}

bool DataTableBase::ParseBinary(std::string_view bytes, std::string& error) {
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::vector<BinaryTableRow> rows;
  // Lives until the last row is parsed, as m_Reader points to it.
  DataTableStringPool pool;
  if (!BinaryTableParser::Split(data, rows, pool, error)) return false;
  Reserve(rows.size());
  for (const BinaryTableRow& row : rows) {
    m_Reader.BeginBytes(row.Bytes, pool);
    if (!AddDataRow(m_Reader, error)) {
      error = "row " + std::to_string(row.Index) + " (file byte " + std::to_string(row.Offset) + "): " + error;
      return false;
    }
  }
  return true;
}

}  // namespace crash
