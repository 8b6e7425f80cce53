#pragma once
// The framework: owns every framework service, runs them once a frame as a FrameSystem of the
// world, and shuts them down. One framework runs at a time (the last one made); the game's
// service registry reaches it through Current().
//
// Frame order (EarlyUpdate, before the scene components' Update):
//   1. EventBus: dispatches the events queued since the last frame
//   2. ProcedureMachine: the current procedure's per-frame step
//   3. EntityService   4. UIFormService   5. SoundService   6. SceneService
//   7. ResourceService, ConfigService, DataTableService, LocalizationService: loads asked for
//      complete here; their results reach the bus as LoadConfigSuccessEventArgs and the like,
//      dispatched in the next frame
//   8. SettingStore: saves what changed, so progress reaches the disk in the frame it changes
// Shutdown runs in the reverse order: loads dropped, scenes unloaded, sounds stopped, forms
// closed, entities hidden, the procedure machine shut down, the bus cleared, the settings saved.
//
// Lifetime: the framework's objects live in the world's persistent scene under the root object
// "Framework", so the world must outlive the framework (declare the world first).

#include <cstdint>
#include <memory>

#include "platform/engine/FrameSystem.h"
#include "platform/framework/BaseService.h"
#include "platform/framework/ConfigService.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/EntityService.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/FrameworkSettings.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/framework/ResourceService.h"
#include "platform/framework/SceneFileLoader.h"
#include "platform/framework/SceneService.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundService.h"
#include "platform/framework/UIFormService.h"

namespace crash {

class SceneObject;
class World;

class FrameworkRoot final : public FrameSystem {
 public:
  /// The world's system order of the framework: ahead of every other EarlyUpdate.
  static constexpr int kFrameOrder = -1000;
  static constexpr const char* kRootObjectName = "Framework";

  FrameworkRoot(World& world, FrameworkSettings settings);
  /// Shuts down when still running and leaves the world's frame loop.
  ~FrameworkRoot() override;
  FrameworkRoot(const FrameworkRoot&) = delete;
  FrameworkRoot& operator=(const FrameworkRoot&) = delete;

  /// The running framework, or null.
  static FrameworkRoot* Current();

  World& GetWorld() const { return m_World; }
  /// "Framework", in the persistent scene: the parent of the services' objects.
  SceneObject& RootObject() const { return *m_RootObject; }
  SceneFileLoader& Loader() { return m_Loader; }
  AudioBackend& Audio() { return *m_Audio; }

  BaseService& Base() { return m_Base; }
  ConfigService& Config() { return m_Config; }
  DataNodeTree& DataNode() { return m_DataNode; }
  DataTableService& DataTable() { return m_DataTable; }
  EntityService& Entity() { return m_Entity; }
  EventBus& Event() { return m_Event; }
  LocalizationService& Localization() { return m_Localization; }
  ProcedureMachine& Procedure() { return m_Procedure; }
  ResourceService& Resource() { return m_Resource; }
  SceneService& Scene() { return m_Scene; }
  SettingStore& Setting() { return m_Setting; }
  SoundService& Sound() { return m_Sound; }
  UIFormService& UI() { return m_UI; }

  void EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) override;
  /// See the order above; nothing runs afterwards. Called by the destructor when not yet.
  void Shutdown();
  bool IsShutDown() const { return m_ShutDown; }

 private:
  void WireLoadEvents();

  World& m_World;
  SceneObject* m_RootObject;
  std::uint64_t m_RootObjectId;
  std::unique_ptr<AudioBackend> m_Audio;
  SceneFileLoader m_Loader;
  EventBus m_Event;
  BaseService m_Base;
  ResourceService m_Resource;
  SettingStore m_Setting;
  DataNodeTree m_DataNode;
  ConfigService m_Config;
  DataTableService m_DataTable;
  LocalizationService m_Localization;
  ProcedureMachine m_Procedure;
  EntityService m_Entity;
  UIFormService m_UI;
  SoundService m_Sound;
  SceneService m_Scene;
  bool m_ShutDown = false;
};

}  // namespace crash
