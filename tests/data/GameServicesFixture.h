#pragma once
// A world with a running framework, the game's service registry filled and a fresh save
// directory: the set-up every test of the game's data and flow code starts from. Assets come
// from the game's own folder unless a test gives another (a copy with a damaged file, say).

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "data/DataTableExtension.h"
#include "flow/BuiltinDataComponent.h"
#include "flow/GameEntry.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "support/TempDirectory.h"

namespace crash {

class GameServices {
 public:
  /// An empty `saveDirectory` is a fresh one, removed when the test ends.
  explicit GameServices(std::filesystem::path assetsRoot = CRASHLINE_ASSETS_DIR,
                        Language systemLanguage = Language::English, std::filesystem::path saveDirectory = {}) {
    FrameworkSettings settings;
    settings.AssetsRoot = std::move(assetsRoot);
    settings.SaveDirectory = saveDirectory.empty() ? OwnSave.Path() : std::move(saveDirectory);
    settings.SystemLanguage = systemLanguage;
    Framework = std::make_unique<FrameworkRoot>(World, std::move(settings));
    SceneObject& root = World.CreateObjectInScene("Game", World.PersistentScene());
    BuiltinData = root.AddComponent<BuiltinDataComponent>();
    GameEntry::InitBuiltinComponents(*Framework);
    GameEntry::InitCustomComponents(*BuiltinData, nullptr);
  }

  ~GameServices() {
    Framework->Shutdown();
    GameEntry::Clear();
  }

  /// Loads game tables from their text files, as the preload does (all seven by default).
  void LoadTables(std::initializer_list<const char*> names = {"Scene", "Music", "UIForm", "UISound", "Sound", "Entity",
                                                              "Medal"}) {
    for (const char* name : names) DataTableExtension::LoadDataTable(Framework->DataTable(), name, false, nullptr);
    Framework->DataTable().Update();
  }

  /// Runs whole frames of 1/60 s.
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) World.Frame(1.0f / 60.0f);
  }

  std::filesystem::path SettingsFile() const { return Framework->Setting().FilePath(); }

  TempDirectory OwnSave;
  crash::World World;
  std::unique_ptr<FrameworkRoot> Framework;
  BuiltinDataComponent* BuiltinData = nullptr;
};

}  // namespace crash
