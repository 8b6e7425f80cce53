#pragma once
// The framework services the data folder reads: the settings store (progress, volumes) and the
// data tables (entities, sounds). The game's service registry (flow's GameEntry) hands them down
// when it is filled and takes them back when it is emptied, so the data folder needs nothing
// from the layers above it. Each accessor asserts that the services were handed down.

namespace crash {

class DataTableService;
class SettingStore;

class DataServices {
 public:
  static void Set(SettingStore* settings, DataTableService* tables);
  static SettingStore& Setting();
  static DataTableService& DataTable();
};

}  // namespace crash
