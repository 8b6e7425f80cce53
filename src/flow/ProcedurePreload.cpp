/*
 * Starts all loads on entry and then polls a map of flags until the last one is true. Success
 * events set the flags, failure events go to FatalLoadFailure, and both ignore loads whose user
 * data is not this procedure. The order on entry matters: handlers are subscribed first, old flags
 * are dropped next, and only then do the loads start. OnUpdate reads the menu scene's id from the
 * configuration, which is possible because the configuration is one of the awaited items.
 */
#include "flow/ProcedurePreload.h"

#include "data/AssetUtility.h"
#include "data/Constant.h"
#include "data/DataTableExtension.h"
#include "flow/FatalLoadFailure.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureChangeScene.h"
#include "platform/engine/Log.h"
#include "platform/framework/ConfigService.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/LoadConfigFailureEventArgs.h"
#include "platform/framework/LoadConfigSuccessEventArgs.h"
#include "platform/framework/LoadDataTableFailureEventArgs.h"
#include "platform/framework/LoadDataTableSuccessEventArgs.h"
#include "platform/framework/LoadDictionaryFailureEventArgs.h"
#include "platform/framework/LoadDictionarySuccessEventArgs.h"

namespace crash {
namespace {

// The prefixes keep a configuration and a table of the same name apart: the table "Scene" is
// tracked as "DataTable.Scene".
std::string ConfigKey(std::string_view name) { return "Config." + std::string(name); }
std::string DataTableKey(std::string_view name) { return "DataTable." + std::string(name); }

}  // namespace

void ProcedurePreload::OnEnter(ProcedureMachine& machine) {
  ProcedureBase::OnEnter(machine);
  SubscribeHandlers();
  // Flags from an earlier entry would still be true, as OnLeave keeps them.
  m_LoadedFlag.clear();
  PreloadResources();
}

void ProcedurePreload::OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(machine, elapseSeconds, realElapseSeconds);
  // An empty map would pass this test at once. OnEnter prevents that by entering eight flags, one
  // for the configuration and seven for the tables, before the first update.
  for (const auto& [key, loaded] : m_LoadedFlag)
    if (!loaded) return;
  machine.SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Menu"));
  ChangeState<ProcedureChangeScene>(machine);
}

void ProcedurePreload::OnLeave(ProcedureMachine& machine, bool isShutdown) {
  m_Subscriptions.Clear();
  ProcedureBase::OnLeave(machine, isShutdown);
}

void ProcedurePreload::SubscribeHandlers() {
  EventBus& bus = GameEntry::Event();
  const std::pair<int, EventHandler> handlers[] = {
      {LoadConfigSuccessEventArgs::EventId(), EventHandler(this, &ProcedurePreload::OnLoadConfigSuccess)},
      {LoadConfigFailureEventArgs::EventId(), EventHandler(this, &ProcedurePreload::OnLoadConfigFailure)},
      {LoadDataTableSuccessEventArgs::EventId(), EventHandler(this, &ProcedurePreload::OnLoadDataTableSuccess)},
      {LoadDataTableFailureEventArgs::EventId(), EventHandler(this, &ProcedurePreload::OnLoadDataTableFailure)},
      {LoadDictionarySuccessEventArgs::EventId(), EventHandler(this, &ProcedurePreload::OnLoadDictionarySuccess)},
      {LoadDictionaryFailureEventArgs::EventId(), EventHandler(this, &ProcedurePreload::OnLoadDictionaryFailure)},
  };
  // Held in m_Subscriptions, so the single Clear in OnLeave drops all six and no handler runs for
  // a procedure that has been left.
  for (const auto& [id, handler] : handlers) m_Subscriptions.Add(bus, id, handler);
}

void ProcedurePreload::PreloadResources() {
  LoadConfig(ConfigName);
  for (std::string_view name : DataTableNames) LoadDataTable(name);
}

void ProcedurePreload::LoadConfig(std::string_view configName) {
  // The flag is entered before the read begins. Set afterwards, it would overwrite the true
  // written by a success event raised inside ReadData, and the preload would never finish.
  m_LoadedFlag[ConfigKey(configName)] = false;
  GameEntry::Config().ReadData(std::string(configName), AssetUtility::GetConfigAsset(configName, false),
                               Constant::AssetPriority::ConfigAsset, this);
}

void ProcedurePreload::LoadDataTable(std::string_view dataTableName) {
  m_LoadedFlag[DataTableKey(dataTableName)] = false;
  // A false result means the load was not started, so no event can be expected for it and the
  // failure is reported here. Failures of a started load come through OnLoadDataTableFailure.
  if (!DataTableExtension::LoadDataTable(GameEntry::DataTable(), dataTableName, false, this))
    FatalLoadFailure::Report("Can not load data table '" + std::string(dataTableName) + "': no such table.");
}

void ProcedurePreload::OnLoadConfigSuccess(EventSender, const GameEventArgs& e) {
  const auto& loaded = static_cast<const LoadConfigSuccessEventArgs&>(e);
  if (loaded.UserData != this) return;
  // The event's name must equal the one given to LoadConfig. With another name this would add a
  // new key and leave the awaited flag false.
  m_LoadedFlag[ConfigKey(loaded.Name)] = true;
  Log::Info("Load config '" + loaded.Name + "' OK.");
}

void ProcedurePreload::OnLoadConfigFailure(EventSender, const GameEventArgs& e) {
  const auto& failed = static_cast<const LoadConfigFailureEventArgs&>(e);
  if (failed.UserData != this) return;
  // The flag stays false, so OnUpdate cannot move on with the configuration absent.
  FatalLoadFailure::Report("Can not load config '" + failed.Name + "': " + failed.ErrorMessage);
}

void ProcedurePreload::OnLoadDataTableSuccess(EventSender, const GameEventArgs& e) {
  const auto& loaded = static_cast<const LoadDataTableSuccessEventArgs&>(e);
  if (loaded.UserData != this) return;
  // As for the configuration, the key is rebuilt from the event's name and must match the entry
  // made in LoadDataTable.
  m_LoadedFlag[DataTableKey(loaded.Name)] = true;
  Log::Info("Load data table '" + loaded.Name + "' OK.");
}

void ProcedurePreload::OnLoadDataTableFailure(EventSender, const GameEventArgs& e) {
  const auto& failed = static_cast<const LoadDataTableFailureEventArgs&>(e);
  if (failed.UserData != this) return;
  FatalLoadFailure::Report("Can not load data table '" + failed.Name + "': " + failed.ErrorMessage);
}

// The game loads no dictionary asset; a dictionary load asked for by anyone else is not ours.
void ProcedurePreload::OnLoadDictionarySuccess(EventSender, const GameEventArgs&) {}
void ProcedurePreload::OnLoadDictionaryFailure(EventSender, const GameEventArgs&) {}

}  // namespace crash
