/*
 * Queues table loads and completes them in Update, which takes the pending list, sorts it and runs
 * each load through ReadAndParse. A filled table moves from its pending load into m_Tables before
 * success is reported; a failed one is logged, reported and destroyed with its load. The callbacks
 * run inside Update, so a slow one holds up the remaining loads.
 */
#include "platform/framework/DataTableService.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Log.h"

namespace crash {
namespace {
DataTableFormat FormatOf(std::string_view assetName) {
  // The match is case-sensitive: a name ending in ".BYTES" is read as text.
  return assetName.ends_with(DataTableService::kBinaryExtension) ? DataTableFormat::Binary
                                                                 : DataTableFormat::Text;
}

DataTableLoadInfo InfoOf(const DataTableBase& table, const std::string& assetName, const void* userData) {
  return {std::string(table.RowTypeName()), table.Name(), assetName, userData};
}
}  // namespace

DataTableService::DataTableService(DataTableFileReader fileReader) : m_FileReader(std::move(fileReader)) {
  assert(m_FileReader && "a data-table service needs a file reader");
}

std::string DataTableService::Key(std::string_view rowTypeName, std::string_view tableName) {
  // Has to build the same string as DataTableBase::FullName, which is the key tables are stored
  // under; otherwise lookups would miss them.
  std::string key(rowTypeName);
  if (!tableName.empty()) key.append(".").append(tableName);
  return key;
}

const DataTableBase* DataTableService::Find(const std::string& key) const {
  const auto found = m_Tables.find(key);
  return found == m_Tables.end() ? nullptr : found->second.get();
}

void DataTableService::Queue(std::unique_ptr<DataTableBase> table, std::string_view assetName, int priority,
                             const void* userData) {
  m_Pending.push_back({std::move(table), std::string(assetName), priority, userData});
}

void DataTableService::Update() {
  // Taking the list first lets a callback queue new loads without changing the vector being
  // walked. LoadingCount() therefore no longer counts this batch while it runs.
  std::vector<PendingLoad> loads = std::move(m_Pending);
  m_Pending.clear();
  // A stable sort keeps equal priorities in queue order: priorities 0, 5, 0 complete as second,
  // first, third.
  std::stable_sort(loads.begin(), loads.end(),
                   [](const PendingLoad& a, const PendingLoad& b) { return a.Priority > b.Priority; });
  for (PendingLoad& load : loads) Complete(load);
}

std::string DataTableService::ReadAndParse(PendingLoad& load) const {
  // A second load of the same table completes after the first and is refused here, so the
  // rows already loaded are never replaced.
  if (Find(load.Table->FullName()) != nullptr) return "the table is already loaded.";
  const DataTableFile file = m_FileReader(load.AssetName);
  if (!file.Error.empty()) return file.Error;
  std::string problem;
  if (!load.Table->Parse(file.Content, FormatOf(load.AssetName), problem)) return problem;
  return {};
}

void DataTableService::Complete(PendingLoad& load) {
  const std::string problem = ReadAndParse(load);
  if (!problem.empty()) {
    ReportFailure(load, problem);
    return;
  }
  DataTableLoadSuccess success;
  static_cast<DataTableLoadInfo&>(success) = InfoOf(*load.Table, load.AssetName, load.UserData);
  // The report is filled in while the load still owns the table; the next step leaves load.Table
  // null.
  success.RowCount = load.Table->Count();
  m_Tables.emplace(load.Table->FullName(), std::move(load.Table));
  // Called after the table is stored, so the callback can already find it through GetDataTable.
  if (m_Callbacks.OnSuccess) m_Callbacks.OnSuccess(success);
}

void DataTableService::ReportFailure(const PendingLoad& load, const std::string& problem) {
  DataTableLoadFailure failure;
  static_cast<DataTableLoadInfo&>(failure) = InfoOf(*load.Table, load.AssetName, load.UserData);
  // FullName() gives the variant too, so a failed "Extra" table is told apart from the main one.
  failure.ErrorMessage = "Can not load data table '" + load.Table->FullName() + "' from '" + load.AssetName +
                         "': " + problem;
  Log::Warning(failure.ErrorMessage);
  if (m_Callbacks.OnFailure) m_Callbacks.OnFailure(failure);
}

}  // namespace crash
