/*
 * Keeps two unowned pointers that Set replaces together; both objects must outlive their use
 * through here.
 */
#include "data/DataServices.h"

#include <cassert>

namespace crash {
namespace {
SettingStore* s_Settings = nullptr;
DataTableService* s_Tables = nullptr;
}  // namespace

void DataServices::Set(SettingStore* settings, DataTableService* tables) {
  s_Settings = settings;
  s_Tables = tables;
}

SettingStore& DataServices::Setting() {
  // Set must have supplied a store first; builds with NDEBUG drop this check.
  assert(s_Settings && "the data services were not handed down: GameEntry is not filled");
  return *s_Settings;
}

DataTableService& DataServices::DataTable() {
  assert(s_Tables && "the data services were not handed down: GameEntry is not filled");
  return *s_Tables;
}

}  // namespace crash
