#pragma once
// The base of every data-table row type: a plain record keyed by a 32-bit id. A row type adds
// one read-only accessor per column and fills them all in ParseDataRow.

#include <concepts>
#include <cstdint>
#include <string_view>

#include "platform/framework/DataRowReader.h"

namespace crash {

class DataRowBase {
 public:
  virtual ~DataRowBase() = default;

  std::int32_t Id() const { return m_Id; }

  /// Reads the row's columns in order from `reader` (text or binary). True when the row was
  /// filled; a false return or a reader error makes the whole table fail to load.
  virtual bool ParseDataRow(DataRowReader& reader) = 0;

  bool operator==(const DataRowBase&) const = default;

 protected:
  DataRowBase() = default;
  DataRowBase(const DataRowBase&) = default;
  DataRowBase& operator=(const DataRowBase&) = default;

  std::int32_t m_Id = 0;
};

/// A row type a DataTable can hold: a default-constructible DataRowBase with a class-wide
/// `TypeName` ("DRSound"), which names its tables in messages and lookups.
template <class T>
concept DataRowType = std::derived_from<T, DataRowBase> && std::default_initializable<T> &&
                      std::copyable<T> && requires {
                        { T::TypeName } -> std::convertible_to<std::string_view>;
                      };

}  // namespace crash
