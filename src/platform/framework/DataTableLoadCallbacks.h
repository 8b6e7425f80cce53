#pragma once
// What the data-table service reports when a load it started completes, and the hooks it
// reports through. Called on the main thread from DataTableService::Update.

#include <cstddef>
#include <functional>
#include <string>

namespace crash {

/// Which load completed.
struct DataTableLoadInfo {
  /// "DREntity".
  std::string RowTypeName;
  /// The variant name; empty for the main table.
  std::string TableName;
  /// The table file, as given to the load ("Assets/GameMain/DataTables/Entity.txt").
  std::string AssetName;
  /// The caller's user data, handed back untouched; not owned.
  const void* UserData = nullptr;
};

struct DataTableLoadSuccess : DataTableLoadInfo {
  std::size_t RowCount = 0;
};

struct DataTableLoadFailure : DataTableLoadInfo {
  /// Names the table, the file and the problem (with its line or row).
  std::string ErrorMessage;
};

struct DataTableLoadCallbacks {
  std::function<void(const DataTableLoadSuccess&)> OnSuccess;
  std::function<void(const DataTableLoadFailure&)> OnFailure;
};

}  // namespace crash
