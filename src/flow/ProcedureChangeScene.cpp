/*
 * Runs a scene change as a procedure: OnEnter clears away the old scene's sounds, entities and
 * scenes and requests the new one, the load events then update the progress and the completion
 * flag, and OnUpdate picks the next procedure once the flag is set. The request carries this
 * procedure as its user data, by which the handlers recognise their own load. The caller must
 * store NextSceneId in the machine's data before entering.
 */
#include "flow/ProcedureChangeScene.h"

#include <string>

#include "data/AssetUtility.h"
#include "data/Constant.h"
#include "data/DRScene.h"
#include "data/SoundExtension.h"
#include "flow/FatalLoadFailure.h"
#include "flow/FormOpener.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureLoad.h"
#include "flow/ProcedureMain.h"
#include "flow/ProcedureMenu.h"
#include "flow/ProcedureSandbox.h"
#include "platform/engine/Log.h"
#include "platform/framework/BaseService.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/EntityService.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/LoadSceneDependencyAssetEventArgs.h"
#include "platform/framework/LoadSceneFailureEventArgs.h"
#include "platform/framework/LoadSceneSuccessEventArgs.h"
#include "platform/framework/LoadSceneUpdateEventArgs.h"
#include "platform/framework/SceneService.h"
#include "platform/framework/SoundService.h"

namespace crash {

void ProcedureChangeScene::OnEnter(ProcedureMachine& machine) {
  ProcedureBase::OnEnter(machine);
  // The same procedure object serves every scene change, so a flag left over from the last one
  // would make OnUpdate move on before the new scene has loaded.
  m_IsChangeSceneComplete = false;
  // Subscribing comes before LoadScene, so that no event of this load can be missed.
  SubscribeHandlers();

  SoundService& sound = GameEntry::Sound();
  // Sounds and entities still loading are dropped as well as the loaded ones; otherwise they could
  // turn up later in the new scene.
  sound.StopAllLoadingSounds();
  sound.StopAllLoadedSounds();
  EntityService& entity = GameEntry::Entity();
  entity.HideAllLoadingEntities();
  entity.HideAllLoadedEntities();

  SceneService& scene = GameEntry::Scene();
  for (const std::string& loaded : scene.GetLoadedSceneAssetNames()) scene.UnloadScene(loaded);

  // A speed changed during play, such as a pause, must not carry over into the next scene.
  GameEntry::Base().ResetNormalGameSpeed();

  gotoSceneId = machine.GetData(Constant::ProcedureData::NextSceneId);
  const DataTable<DRScene>* table = GameEntry::DataTable().GetDataTable<DRScene>();
  const DRScene* row = table ? table->GetDataRow(gotoSceneId) : nullptr;
  if (!row) {
    FatalLoadFailure::Report("Can not load scene '" + std::to_string(gotoSceneId) + "' from data table.");
    return;
  }
  scene.LoadScene(AssetUtility::GetSceneAsset(row->AssetName()), Constant::AssetPriority::SceneAsset, this,
                  gotoSceneId);
  // The form receives this procedure as its context, which is how it gets at LoadProgress.
  if (gotoSceneId == GameSceneId) FormOpener::OpenUIForm(LoadFormId, this);
  LoadProgress = 0.0f;
}

void ProcedureChangeScene::OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(machine, elapseSeconds, realElapseSeconds);
  // After a reported failure the flag stays false, so the procedure stays here and leaves the
  // ending to the application.
  if (!m_IsChangeSceneComplete) return;
  // Ids without a case of their own go to the sandbox: 4 leads to ProcedureMain, while 3 leads to
  // ProcedureSandbox.
  switch (gotoSceneId) {
    case MenuSceneId: ChangeState<ProcedureMenu>(machine); break;
    case LoadSceneId: ChangeState<ProcedureLoad>(machine); break;
    case GameSceneId: ChangeState<ProcedureMain>(machine); break;
    default: ChangeState<ProcedureSandbox>(machine); break;
  }
}

void ProcedureChangeScene::OnLeave(ProcedureMachine& machine, bool isShutdown) {
  // Drops the handlers, so loads requested while another procedure runs no longer reach this one.
  m_Subscriptions.Clear();
  ProcedureBase::OnLeave(machine, isShutdown);
}

void ProcedureChangeScene::SubscribeHandlers() {
  EventBus& bus = GameEntry::Event();
  const std::pair<int, EventHandler> handlers[] = {
      {LoadSceneSuccessEventArgs::EventId(), EventHandler(this, &ProcedureChangeScene::OnLoadSceneSuccess)},
      {LoadSceneFailureEventArgs::EventId(), EventHandler(this, &ProcedureChangeScene::OnLoadSceneFailure)},
      {LoadSceneUpdateEventArgs::EventId(), EventHandler(this, &ProcedureChangeScene::OnLoadSceneUpdate)},
      {LoadSceneDependencyAssetEventArgs::EventId(),
       EventHandler(this, &ProcedureChangeScene::OnLoadSceneDependencyAsset)},
  };
  for (const auto& [id, handler] : handlers) m_Subscriptions.Add(bus, id, handler);
}

// The cast relies on SubscribeHandlers pairing this handler with the matching event id. The state
// change is left to OnUpdate, which is given the machine that ChangeState needs.
void ProcedureChangeScene::OnLoadSceneSuccess(EventSender, const GameEventArgs& e) {
  const auto& loaded = static_cast<const LoadSceneSuccessEventArgs&>(e);
  // The bus delivers scene loads requested by others too; those carry different user data.
  if (loaded.UserData != this) return;
  Log::Info("Load scene '" + loaded.SceneAssetName + "' OK.");
  SoundExtension::PlayMusic(GameEntry::Sound(), SceneMusicId, nullptr);
  m_IsChangeSceneComplete = true;
  LoadProgress = 1.0f;
}

void ProcedureChangeScene::OnLoadSceneFailure(EventSender, const GameEventArgs& e) {
  const auto& failed = static_cast<const LoadSceneFailureEventArgs&>(e);
  if (failed.UserData != this) return;
  FatalLoadFailure::Report("Load scene failure: " + failed.ErrorMessage);
}

void ProcedureChangeScene::OnLoadSceneUpdate(EventSender, const GameEventArgs& e) {
  const auto& update = static_cast<const LoadSceneUpdateEventArgs&>(e);
  if (update.UserData != this) return;
  LoadProgress = update.Progress;
}

void ProcedureChangeScene::OnLoadSceneDependencyAsset(EventSender, const GameEventArgs&) {}

}  // namespace crash
