/*
 * Assembles the game inside a world it does not own and takes it apart again. The constructor runs
 * in a fixed order: component types and world services, then the framework, then the groups and
 * procedures put into it, and last the root object, whose GameEntry names the entrance procedure.
 * Shutdown undoes this from the framework's side first and may be called before the destructor,
 * which calls it too. A fatal load failure is held outside the object, in FatalLoadFailure, and
 * merely read through here.
 */
#include "app/GameApplication.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ads/AdComponent.h"
#include "app/GameComposition.h"
#include "data/VehicleTable.h"
#include "flow/BuiltinDataComponent.h"
#include "flow/FatalLoadFailure.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureChangeScene.h"
#include "flow/ProcedureCheckVersion.h"
#include "flow/ProcedureLaunch.h"
#include "flow/ProcedureLoad.h"
#include "flow/ProcedureMain.h"
#include "flow/ProcedureSandbox.h"
#include "flow/ProcedureMenu.h"
#include "flow/ProcedurePreload.h"
#include "flow/ProcedureSplash.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "ui/UGuiGroupHelper.h"

namespace crash {
namespace {

/// The settings of the vehicles' entity groups: one instance of each is ever shown, and a hidden
/// one is kept for the next ride of the run.
constexpr EntityGroupSettings kVehicleGroupSettings{60.0f, 2, 3600.0f};

/// The UI groups of the "UIForm" table, bottom first.
constexpr std::array<std::string_view, 3> kUIGroups = {"Main", "Popup", "Top"};

// Pairs the start of a locale name with a language. The first match in kLocales wins, so the order
// of that table is part of its meaning.
struct LocalePrefix {
  std::string_view Prefix;
  crash::Language Language;
};

// Longer prefixes first, so "zh_TW" is not read as plain Chinese.
constexpr std::array kLocales = {
    LocalePrefix{"zh_TW", Language::ChineseTraditional}, LocalePrefix{"zh_HK", Language::ChineseTraditional},
    LocalePrefix{"zh", Language::ChineseSimplified},     LocalePrefix{"en", Language::English},
    LocalePrefix{"ko", Language::Korean},                LocalePrefix{"ja", Language::Japanese},
    LocalePrefix{"fr", Language::French},                LocalePrefix{"de", Language::German},
    LocalePrefix{"es", Language::Spanish},               LocalePrefix{"it", Language::Italian},
    LocalePrefix{"ru", Language::Russian},               LocalePrefix{"pt_BR", Language::PortugueseBrazil},
    LocalePrefix{"pt", Language::PortuguesePortugal},
};

// Moves the audio backend and the shutdown handler out of `options`, leaving only the paths and
// the language usable there afterwards.
FrameworkSettings MakeFrameworkSettings(GameApplication::Options& options) {
  FrameworkSettings settings;
  settings.AssetsRoot = options.AssetsRoot;
  settings.SaveDirectory = options.SaveDirectory;
  settings.SystemLanguage = options.SystemLanguage;
  settings.Audio = std::move(options.Audio);
  settings.OnShutdownRequest = std::move(options.OnShutdownRequest);
  return settings;
}

}  // namespace

GameApplication::GameApplication(World& world, Options options) : m_World(world) {
  // The failure message is shared by the whole process, so a game built after a failed one would
  // otherwise report the old failure.
  FatalLoadFailure::Reset();
  RegisterGameComponents();
  // The riders' and the result character's models, clips and controllers come from the game's assets.
  AddGameServices(world, options.AssetsRoot);
  const std::filesystem::path assetsRoot = options.AssetsRoot;
  m_Framework = std::make_unique<FrameworkRoot>(world, MakeFrameworkSettings(options));
  AddGroups();
  AddProcedures();
  BuildRootObject(assetsRoot);
}

GameApplication::~GameApplication() { Shutdown(); }

const std::optional<std::string>& GameApplication::Failure() const { return FatalLoadFailure::Message(); }

void GameApplication::Shutdown() {
  // The framework pointer doubles as the mark of a running game: a second call, such as the
  // destructor's after an explicit Shutdown, ends here.
  if (!m_Framework) return;
  m_Framework->Shutdown();
  // The root object goes through the world, which owns it; a null pointer means it was never
  // built.
  if (SceneObject* root = m_RootObject ? m_World.FindObject(m_RootObject->Id()) : nullptr) m_World.Destroy(*root);
  m_RootObject = nullptr;
  GameEntry::Clear();
  m_Framework.reset();
}

void GameApplication::AddGroups() {
  for (const VehicleInfo& vehicle : Vehicles::All)
    m_Framework->Entity().AddEntityGroup(std::string(vehicle.Entity), kVehicleGroupSettings);
  UGuiGroupHelper::InstallIn(m_Framework->UI());
  int depth = 0;
  // Depth follows the position in kUIGroups: Main gets 0, Popup 1 and Top 2, so reordering the
  // table restacks the forms.
  for (std::string_view group : kUIGroups) m_Framework->UI().AddUIGroup(std::string(group), depth++);
}

// Hands the framework ownership of one instance of each procedure. ProcedureLaunch has to be among
// them, since BuildRootObject names it by type as the entrance.
void GameApplication::AddProcedures() {
  std::vector<std::unique_ptr<Procedure>> procedures;
  procedures.push_back(std::make_unique<ProcedureLaunch>());
  procedures.push_back(std::make_unique<ProcedureSplash>());
  procedures.push_back(std::make_unique<ProcedureCheckVersion>());
  procedures.push_back(std::make_unique<ProcedurePreload>());
  procedures.push_back(std::make_unique<ProcedureChangeScene>());
  procedures.push_back(std::make_unique<ProcedureMenu>());
  procedures.push_back(std::make_unique<ProcedureLoad>());
  procedures.push_back(std::make_unique<ProcedureMain>());
  procedures.push_back(std::make_unique<ProcedureSandbox>());
  m_Framework->Procedure().Initialize(std::move(procedures));
}

// Puts the root in the persistent scene and loads the built-in texts before GameEntry is added.
void GameApplication::BuildRootObject(const std::filesystem::path& assetsRoot) {
  m_RootObject = &m_World.CreateObjectInScene(RootObjectName, m_World.PersistentScene());
  m_RootObject->AddComponent<BuiltinDataComponent>()->LoadBuiltinTexts(assetsRoot);
  m_RootObject->AddComponent<AdComponent>();
  m_RootObject->AddComponent<GameEntry>()->SetEntranceProcedure(typeid(ProcedureLaunch));
}

Language GameApplication::DeviceLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset. The first one with a value decides alone: LC_ALL=C with
    // LANG=fr_FR gives English, not French.
    if (!value || !*value) continue;
    const std::string_view locale(value);
    // Comparing only the start lets region and encoding follow: "de_DE.UTF-8" matches "de", and
    // "pt_BR.UTF-8" meets "pt_BR" before "pt".
    for (const LocalePrefix& known : kLocales)
      if (locale.starts_with(known.Prefix)) return known.Language;
    return Language::English;
  }
  return Language::English;
}

}  // namespace crash
