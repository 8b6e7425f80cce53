#pragma once
// The class-wide registry of the services the game reaches: the framework's, looked up from the
// running FrameworkRoot, and the game's own (BuiltinData, Ad). A component on the game's root
// object: when it starts it fills the registry and the framework enters the first procedure.
//
// Each accessor asserts that the registry is filled; Ad() alone may be null (no advertising
// component registered), and its callers check. The registry is emptied when the component is
// destroyed. Main thread only.

#include <typeinfo>

#include "platform/engine/Component.h"

namespace crash {

class AdvertisingService;
class BaseService;
class BuiltinDataComponent;
class ConfigService;
class DataNodeTree;
class DataTableService;
class EntityService;
class EventBus;
class FrameworkRoot;
class LocalizationService;
class ProcedureMachine;
class ResourceService;
class SceneService;
class SettingStore;
class SoundService;
class UIFormService;

class GameEntry final : public Component {
 public:
  static BaseService& Base();
  static ConfigService& Config();
  static DataNodeTree& DataNode();
  static DataTableService& DataTable();
  static EntityService& Entity();
  static EventBus& Event();
  static LocalizationService& Localization();
  static ProcedureMachine& Procedure();
  static ResourceService& Resource();
  static SceneService& Scene();
  static SettingStore& Setting();
  static SoundService& Sound();
  static UIFormService& UI();
  static BuiltinDataComponent& BuiltinData();
  /// The advertising component, or null while none is registered.
  static AdvertisingService* Ad();

  /// Stores the framework's services, in the registry's order.
  static void InitBuiltinComponents(FrameworkRoot& framework);
  /// Stores the game's own services: `builtinData` (required), then `ad` (may be null).
  static void InitCustomComponents(BuiltinDataComponent& builtinData, AdvertisingService* ad);
  /// True once InitBuiltinComponents has run (and until Clear).
  static bool IsReady();
  /// Forgets every service.
  static void Clear();

  /// The procedure the framework enters once the registry is filled (the game's first procedure).
  void SetEntranceProcedure(const std::type_info& procedure) { m_Entrance = &procedure; }

  /// Fills the registry from the running framework and the game's components on this object,
  /// then enters the entrance procedure.
  void Start() override;
  void OnDestroy() override;

 private:
  const std::type_info* m_Entrance = nullptr;
  bool m_FilledRegistry = false;
};

}  // namespace crash
