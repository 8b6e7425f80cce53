/*
 * Keeps one file-local set of service pointers behind the static accessors. Start fills it in two
 * steps, the framework's services and then the game's own, and only afterwards starts the entrance
 * procedure, because procedures reach their services through these accessors. OnDestroy empties it
 * again, provided this component was the one that filled it.
 */
#include "flow/GameEntry.h"

#include <cassert>

#include "data/DataServices.h"
#include "flow/AdvertisingService.h"
#include "flow/BuiltinDataComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/FrameworkRoot.h"

namespace crash {
namespace {

// Borrowed pointers: nothing here owns or deletes a service. Null means not filled yet, except for
// Ad, where null is also a valid filled state.
struct Registry {
  BaseService* Base = nullptr;
  ConfigService* Config = nullptr;
  DataNodeTree* DataNode = nullptr;
  DataTableService* DataTable = nullptr;
  EntityService* Entity = nullptr;
  EventBus* Event = nullptr;
  LocalizationService* Localization = nullptr;
  ProcedureMachine* Procedure = nullptr;
  ResourceService* Resource = nullptr;
  SceneService* Scene = nullptr;
  SettingStore* Setting = nullptr;
  SoundService* Sound = nullptr;
  UIFormService* UI = nullptr;
  BuiltinDataComponent* BuiltinData = nullptr;
  AdvertisingService* Ad = nullptr;
};

Registry s_Registry;

// Turns a registry pointer into a reference, so callers of the accessors need no null check of
// their own.
template <class T>
T& Filled(T* service) {
  assert(service && "GameEntry is not filled: the game's root object has not started");
  return *service;
}

}  // namespace

BaseService& GameEntry::Base() { return Filled(s_Registry.Base); }
ConfigService& GameEntry::Config() { return Filled(s_Registry.Config); }
DataNodeTree& GameEntry::DataNode() { return Filled(s_Registry.DataNode); }
DataTableService& GameEntry::DataTable() { return Filled(s_Registry.DataTable); }
EntityService& GameEntry::Entity() { return Filled(s_Registry.Entity); }
EventBus& GameEntry::Event() { return Filled(s_Registry.Event); }
LocalizationService& GameEntry::Localization() { return Filled(s_Registry.Localization); }
ProcedureMachine& GameEntry::Procedure() { return Filled(s_Registry.Procedure); }
ResourceService& GameEntry::Resource() { return Filled(s_Registry.Resource); }
SceneService& GameEntry::Scene() { return Filled(s_Registry.Scene); }
SettingStore& GameEntry::Setting() { return Filled(s_Registry.Setting); }
SoundService& GameEntry::Sound() { return Filled(s_Registry.Sound); }
UIFormService& GameEntry::UI() { return Filled(s_Registry.UI); }
BuiltinDataComponent& GameEntry::BuiltinData() { return Filled(s_Registry.BuiltinData); }
// Returns the raw pointer and bypasses Filled, since a game without advertising is a normal case;
// ProcedureLaunch, for example, tests it before calling Init.
AdvertisingService* GameEntry::Ad() { return s_Registry.Ad; }

void GameEntry::InitBuiltinComponents(FrameworkRoot& framework) {
  s_Registry.Base = &framework.Base();
  s_Registry.Config = &framework.Config();
  s_Registry.DataNode = &framework.DataNode();
  s_Registry.DataTable = &framework.DataTable();
  s_Registry.Entity = &framework.Entity();
  s_Registry.Event = &framework.Event();
  s_Registry.Localization = &framework.Localization();
  s_Registry.Procedure = &framework.Procedure();
  s_Registry.Resource = &framework.Resource();
  s_Registry.Scene = &framework.Scene();
  s_Registry.Setting = &framework.Setting();
  s_Registry.Sound = &framework.Sound();
  s_Registry.UI = &framework.UI();
  // The data layer gets its own copy of these two pointers, so it must be set again whenever they
  // change; Clear resets it for the same reason.
  DataServices::Set(s_Registry.Setting, s_Registry.DataTable);
}

void GameEntry::InitCustomComponents(BuiltinDataComponent& builtinData, AdvertisingService* ad) {
  s_Registry.BuiltinData = &builtinData;
  s_Registry.Ad = ad;
}

// Base stands for all the framework's services, which are stored together. It says nothing about
// BuiltinData, which InitCustomComponents stores afterwards.
bool GameEntry::IsReady() { return s_Registry.Base != nullptr; }

void GameEntry::Clear() {
  s_Registry = Registry{};
  DataServices::Set(nullptr, nullptr);
}

// Both required parts are checked before anything is stored, so a failed start leaves the registry
// as it was and starts no procedure.
void GameEntry::Start() {
  FrameworkRoot* framework = FrameworkRoot::Current();
  BuiltinDataComponent* builtinData = GetComponent<BuiltinDataComponent>();
  if (!framework) {
    Log::Error("GameEntry: no framework is running; the game cannot start");
    return;
  }
  if (!builtinData) {
    Log::Error("GameEntry: \"" + Object().Name() + "\" carries no BuiltinDataComponent; the game cannot start");
    return;
  }
  InitBuiltinComponents(*framework);
  InitCustomComponents(*builtinData, Object().GetComponent<AdvertisingService>());
  m_FilledRegistry = true;
  // SetEntranceProcedure has to be called before Start; with no entrance set, the registry is
  // filled but no procedure is started.
  if (m_Entrance) framework->Procedure().StartProcedure(*m_Entrance);
}

// A component whose Start gave up early must not wipe services that another instance stored, hence
// the flag.
void GameEntry::OnDestroy() {
  if (m_FilledRegistry) Clear();
}

}  // namespace crash
