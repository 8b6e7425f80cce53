#pragma once
// A data table: the rows of one table file, parsed into row objects of one row type and kept in
// file order with a lookup by id. A table is filled once, from text or binary content, and then
// only read; row pointers stay valid for the life of the table.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "platform/framework/DataRowBase.h"
#include "platform/framework/DataRowIndex.h"
#include "platform/framework/DataRowReader.h"

namespace crash {

enum class DataTableFormat { Text, Binary };

class DataTableBase {
 public:
  virtual ~DataTableBase() = default;

  /// The row type's name, as "DREntity".
  virtual std::string_view RowTypeName() const = 0;
  /// The variant name ("Extra" for the table file "Entity_Extra"); empty for the main table.
  const std::string& Name() const { return m_Name; }
  /// "DREntity", or "DREntity.Extra" for a variant.
  std::string FullName() const;
  virtual std::size_t Count() const = 0;
  virtual bool HasDataRow(std::int32_t id) const = 0;

  /// Fills the table from a whole file. False, with a message that names the line (text) or row
  /// (binary) and the problem, when the content is damaged or an id repeats; the table is then
  /// left empty.
  bool Parse(std::string_view content, DataTableFormat format, std::string& error);

 protected:
  explicit DataTableBase(std::string name) : m_Name(std::move(name)) {}

  /// Parses one row from `reader` and stores it. False, with the problem in `error`, when the
  /// row does not parse or its id is already in the table.
  virtual bool AddDataRow(DataRowReader& reader, std::string& error) = 0;
  /// Makes room for `count` rows before they are added one by one.
  virtual void Reserve(std::size_t count) = 0;
  virtual void Clear() = 0;
  /// "Already exist '{id}' in data table '{full name}'."
  std::string DuplicateIdMessage(std::int32_t id) const;

 private:
  bool ParseText(std::string_view text, std::string& error);
  bool ParseBinary(std::string_view bytes, std::string& error);

  std::string m_Name;
  DataRowReader m_Reader;
};

template <DataRowType T>
class DataTable final : public DataTableBase {
 public:
  explicit DataTable(std::string name = {}) : DataTableBase(std::move(name)) {}

  std::string_view RowTypeName() const override { return T::TypeName; }
  std::size_t Count() const override { return m_Rows.size(); }
  bool HasDataRow(std::int32_t id) const override { return m_IndexById.Find(id).has_value(); }

  /// The row with that id, or null when the table has none.
  const T* GetDataRow(std::int32_t id) const {
    const std::optional<std::size_t> slot = m_IndexById.Find(id);
    return slot ? &m_Rows[*slot] : nullptr;
  }

  /// Every row, in file order.
  std::span<const T> GetAllDataRows() const { return m_Rows; }

 private:
  bool AddDataRow(DataRowReader& reader, std::string& error) override {
    T row;
    const bool filled = row.ParseDataRow(reader);
    if (!reader.Ok()) {
      error = reader.Error();
      return false;
    }
    if (!filled) {
      error = "the row was refused by " + std::string(T::TypeName) + ".";
      return false;
    }
    if (!m_IndexById.Insert(row.Id(), m_Rows.size())) {
      error = DuplicateIdMessage(row.Id());
      return false;
    }
    m_Rows.push_back(std::move(row));
    return true;
  }

  void Reserve(std::size_t count) override {
    m_Rows.reserve(count);
    m_IndexById.Reserve(count);
  }

  void Clear() override {
    m_Rows.clear();
    m_IndexById.Clear();
  }

  std::vector<T> m_Rows;
  DataRowIndex m_IndexById;
};

}  // namespace crash
