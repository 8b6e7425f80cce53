#pragma once
// Changes scenes: stops the sounds, hides the entities, unloads the loaded scenes and loads the
// scene "NextSceneId" of the "Scene" table, then moves on to the procedure of that scene
// (1 the menu, 2 the loading scene, 4 the game). The game scene shows the load form meanwhile,
// which reads LoadProgress.
//
// A scene id without a row, or a scene that fails to load, is reported as a FatalLoadFailure
// naming the id or the file, so the change never waits for a scene that will not come.

#include "flow/ProcedureBase.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class ProcedureChangeScene final : public ProcedureBase {
 public:
  static constexpr int MenuSceneId = 1;
  static constexpr int LoadSceneId = 2;
  static constexpr int GameSceneId = 4;
  /// The load form's id in the "UIForm" table.
  static constexpr int LoadFormId = 110;
  /// The music played once a scene has loaded.
  static constexpr int SceneMusicId = 2;

  /// How far the scene load has come, 0 to 1.
  float LoadProgress = 0.0f;

  bool IsChangeSceneComplete() const { return m_IsChangeSceneComplete; }
  /// The scene id being loaded.
  int GotoSceneId() const { return gotoSceneId; }

 protected:
  void OnEnter(ProcedureMachine& machine) override;
  void OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(ProcedureMachine& machine, bool isShutdown) override;

 private:
  void OnLoadSceneSuccess(EventSender sender, const GameEventArgs& e);
  void OnLoadSceneFailure(EventSender sender, const GameEventArgs& e);
  void OnLoadSceneUpdate(EventSender sender, const GameEventArgs& e);
  void OnLoadSceneDependencyAsset(EventSender sender, const GameEventArgs& e);
  void SubscribeHandlers();

  bool m_IsChangeSceneComplete = false;
  int gotoSceneId = 0;
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
