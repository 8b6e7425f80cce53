#pragma once
// Loads the configuration "DefaultConfig" and the game's seven data tables, then changes to the
// menu scene. Each item has a flag in m_LoadedFlag under "Config.<name>" or "DataTable.<name>";
// once every flag is set, the next update moves on.
//
// A load that fails is reported as a FatalLoadFailure naming the file and line, so the run
// never waits for an item that will not come.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "flow/ProcedureBase.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class ProcedurePreload final : public ProcedureBase {
 public:
  /// The tables loaded, in order.
  static constexpr std::array<std::string_view, 7> DataTableNames = {"Scene", "Music", "UIForm", "UISound",
                                                                     "Sound", "Entity", "Medal"};
  static constexpr std::string_view ConfigName = "DefaultConfig";

  /// The load flags, for diagnostics: key to loaded.
  const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }

 protected:
  void OnEnter(ProcedureMachine& machine) override;
  void OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(ProcedureMachine& machine, bool isShutdown) override;

 private:
  void PreloadResources();
  void LoadConfig(std::string_view configName);
  void LoadDataTable(std::string_view dataTableName);

  void OnLoadConfigSuccess(EventSender sender, const GameEventArgs& e);
  void OnLoadConfigFailure(EventSender sender, const GameEventArgs& e);
  void OnLoadDataTableSuccess(EventSender sender, const GameEventArgs& e);
  void OnLoadDataTableFailure(EventSender sender, const GameEventArgs& e);
  void OnLoadDictionarySuccess(EventSender sender, const GameEventArgs& e);
  void OnLoadDictionaryFailure(EventSender sender, const GameEventArgs& e);
  /// Subscribes the six handlers, each to its event id.
  void SubscribeHandlers();

  std::map<std::string, bool> m_LoadedFlag;
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
