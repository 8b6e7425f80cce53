/*
 * Builds the framework's services, joins them and drives them from one call per frame. Load
 * results of configurations, data tables and dictionaries become queued events on the shared bus
 * through the callbacks set in WireLoadEvents. EarlyUpdate runs the services in a fixed order, bus
 * first; Shutdown takes them down once, after which EarlyUpdate does nothing.
 */
#include "platform/framework/FrameworkRoot.h"

#include <cassert>
#include <filesystem>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/World.h"
#include "platform/framework/LoadConfigFailureEventArgs.h"
#include "platform/framework/LoadConfigSuccessEventArgs.h"
#include "platform/framework/LoadDataTableFailureEventArgs.h"
#include "platform/framework/LoadDataTableSuccessEventArgs.h"
#include "platform/framework/LoadDictionaryFailureEventArgs.h"
#include "platform/framework/LoadDictionarySuccessEventArgs.h"

namespace crash {
namespace {

// The root built last. With two alive, destroying the older one leaves the newer one current.
FrameworkRoot* s_Current = nullptr;

// Never returns null, so the sound service can be given a reference to the backend.
std::unique_ptr<AudioBackend> OrSilent(std::unique_ptr<AudioBackend> backend) {
  return backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

/// Fires a load notification of class E, made from a configuration or dictionary load result.
template <class E>
std::function<void(const AssetLoadResult&)> Notify(EventBus& bus, const void* sender) {
  // The callback holds the bus by reference, so the bus must outlive it.
  return [&bus, sender](const AssetLoadResult& result) { bus.Fire(sender, E::Create(result)); };
}

/// A data table's notification: the item is named as it was asked for, by its file's name
/// ("Scene", or "Entity_Extra" for a variant).
template <class E>
Pooled<E> TableEvent(const DataTableLoadInfo& info) {
  Pooled<E> e = ReferencePool::Acquire<E>();
  // stem() drops the directories and the last extension: "a/b/Scene.txt" gives "Scene".
  e->Name = std::filesystem::path(info.AssetName).stem().string();
  e->AssetName = info.AssetName;
  e->UserData = info.UserData;
  return e;
}

}  // namespace

FrameworkRoot::FrameworkRoot(World& world, FrameworkSettings settings)
    : m_World(world),
      m_RootObject(&world.CreateObjectInScene(kRootObjectName, world.PersistentScene())),
      m_RootObjectId(m_RootObject->Id()),
      m_Audio(OrSilent(std::move(settings.Audio))),
      m_Loader(settings.AssetsRoot),
      m_Base([&world](float timeScale) { world.GetTime().SetTimeScale(timeScale); }, std::move(settings.OnShutdownRequest)),
      m_Resource(settings.AssetsRoot, settings.EditorResourceMode),
      m_Setting(settings.SaveDirectory),
      m_Config(settings.AssetsRoot),
      m_DataTable(MakeAssetFileReader(settings.AssetsRoot)),
      m_Localization(settings.AssetsRoot, settings.SystemLanguage),
      m_Entity(world, m_Loader, m_Event, *m_RootObject),
      m_UI(world, m_Loader, m_Event, *m_RootObject),
      m_Sound(*m_Audio, settings.AssetsRoot),
      m_Scene(world, m_Loader, m_Event) {
  m_Base.SetEditorResourceMode(settings.EditorResourceMode);
  for (const SoundGroupSetup& group : settings.SoundGroups)
    m_Sound.AddSoundGroup(group.Name, group.AgentCount, group.Mute, group.Volume);
  WireLoadEvents();
  // Comes after the sound groups and load callbacks are set, so the first EarlyUpdate finds them
  // in place.
  world.AddSystem(*this, kFrameOrder);
  s_Current = this;
}

FrameworkRoot::~FrameworkRoot() {
  // Returns at once if the owner has already shut the root down.
  Shutdown();
  m_World.RemoveSystem(*this);
  if (s_Current == this) s_Current = nullptr;
}

FrameworkRoot* FrameworkRoot::Current() { return s_Current; }

void FrameworkRoot::WireLoadEvents() {
  m_Config.SetLoadCallbacks({Notify<LoadConfigSuccessEventArgs>(m_Event, &m_Config),
                             Notify<LoadConfigFailureEventArgs>(m_Event, &m_Config)});
  m_Localization.SetLoadCallbacks({Notify<LoadDictionarySuccessEventArgs>(m_Event, &m_Localization),
                                   Notify<LoadDictionaryFailureEventArgs>(m_Event, &m_Localization)});
  DataTableLoadCallbacks tables;
  tables.OnSuccess = [this](const DataTableLoadSuccess& success) {
    m_Event.Fire(&m_DataTable, TableEvent<LoadDataTableSuccessEventArgs>(success));
  };
  tables.OnFailure = [this](const DataTableLoadFailure& failure) {
    Pooled<LoadDataTableFailureEventArgs> e = TableEvent<LoadDataTableFailureEventArgs>(failure);
    // Only the failure result carries a message; TableEvent sees just the part both results share.
    e->ErrorMessage = failure.ErrorMessage;
    m_Event.Fire(&m_DataTable, std::move(e));
  };
  m_DataTable.SetLoadCallbacks(std::move(tables));
}

void FrameworkRoot::EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) {
  if (m_ShutDown) return;
  // Runs first, so whatever the services below queue with Fire is heard in the next frame's call.
  m_Event.Update();
  m_Procedure.Update(scaledDeltaSeconds, unscaledDeltaSeconds);
  m_Entity.Update(scaledDeltaSeconds, unscaledDeltaSeconds);
  m_UI.Update(scaledDeltaSeconds, unscaledDeltaSeconds);
  // Takes real time only, so a changed time scale does not alter the sound service's timing.
  m_Sound.Update(unscaledDeltaSeconds);
  m_Scene.Update();
  m_Resource.Update();
  m_Config.Update();
  m_DataTable.Update();
  m_Localization.Update();
  // Comes last, so settings changed by the updates above are handled in the same frame.
  m_Setting.SaveChanges();
}

void FrameworkRoot::Shutdown() {
  if (m_ShutDown) return;
  // Set before any service is stopped, so a Shutdown or EarlyUpdate reached from their callbacks
  // returns at once.
  m_ShutDown = true;
  // The procedures leave first, while the forms and entities they hold can still be closed
  // and hidden; then the managers in the reverse of their frame order.
  m_Procedure.Shutdown();
  m_Scene.Shutdown();
  m_Sound.Shutdown();
  m_UI.Shutdown();
  m_Entity.Shutdown();
  // Follows the services above, so they can still reach their subscriptions while closing; events
  // they queue meanwhile are dropped here undelivered.
  m_Event.Shutdown();
  m_Setting.Shutdown();
  // Looked up by id rather than through m_RootObject, since the object may have been destroyed
  // before this point.
  if (SceneObject* root = m_World.FindObject(m_RootObjectId)) m_World.Destroy(*root);
}

}  // namespace crash
