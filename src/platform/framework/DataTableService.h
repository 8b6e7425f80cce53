#pragma once
// The data-table service: owns every loaded table, keyed by row type and variant name, and
// answers lookups. Loads are asynchronous: LoadDataTable only queues the request; the file is
// read and parsed during a later Update(), which then reports success or failure through the
// load callbacks (and logs failures as warnings). A failed load leaves no table behind, and a
// load of a table that already exists fails without touching it.
// Main thread only.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/DataTable.h"
#include "platform/framework/DataTableFileReader.h"
#include "platform/framework/DataTableLoadCallbacks.h"

namespace crash {

class DataTableService {
 public:
  /// Files ending in ".bytes" are read as binary tables, all others as text tables.
  static constexpr std::string_view kBinaryExtension = ".bytes";

  explicit DataTableService(DataTableFileReader fileReader);

  void SetLoadCallbacks(DataTableLoadCallbacks callbacks) { m_Callbacks = std::move(callbacks); }

  /// Queues the load of the `T` table named `tableName` (empty for the main table) from
  /// `assetName`. Higher `priority` loads complete first within one Update. `userData` comes
  /// back in the report; it is not owned.
  template <DataRowType T>
  void LoadDataTable(std::string_view tableName, std::string_view assetName, int priority, const void* userData) {
    Queue(std::make_unique<DataTable<T>>(std::string(tableName)), assetName, priority, userData);
  }

  /// The loaded table, or null when there is none (yet). Valid until the table is destroyed.
  template <DataRowType T>
  const DataTable<T>* GetDataTable(std::string_view tableName = {}) const {
    return dynamic_cast<const DataTable<T>*>(Find(Key(T::TypeName, tableName)));
  }

  template <DataRowType T>
  bool HasDataTable(std::string_view tableName = {}) const {
    return GetDataTable<T>(tableName) != nullptr;
  }

  /// Removes a loaded table; false when there is none. Its rows must no longer be referenced.
  template <DataRowType T>
  bool DestroyDataTable(std::string_view tableName = {}) {
    return m_Tables.erase(Key(T::TypeName, tableName)) > 0;
  }

  std::size_t DataTableCount() const { return m_Tables.size(); }
  /// Loads queued and not yet completed.
  std::size_t LoadingCount() const { return m_Pending.size(); }

  /// Completes every load queued before this call, highest priority first (queue order among
  /// equals). Loads queued by the callbacks complete in the next Update.
  void Update();

 private:
  struct PendingLoad {
    std::unique_ptr<DataTableBase> Table;
    std::string AssetName;
    int Priority = 0;
    const void* UserData = nullptr;
  };

  static std::string Key(std::string_view rowTypeName, std::string_view tableName);
  const DataTableBase* Find(const std::string& key) const;
  void Queue(std::unique_ptr<DataTableBase> table, std::string_view assetName, int priority, const void* userData);
  void Complete(PendingLoad& load);
  /// The reason the load cannot produce a table, or empty when the table is now filled.
  std::string ReadAndParse(PendingLoad& load) const;
  void ReportFailure(const PendingLoad& load, const std::string& problem);

  DataTableFileReader m_FileReader;
  DataTableLoadCallbacks m_Callbacks;
  std::map<std::string, std::unique_ptr<DataTableBase>, std::less<>> m_Tables;
  std::vector<PendingLoad> m_Pending;
};

}  // namespace crash
