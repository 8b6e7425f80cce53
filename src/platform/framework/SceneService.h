#pragma once
// Scene loading: game scenes load beside the persistent scene (which holds the framework and
// whatever must survive scene changes) and unload again. Main thread only.
//
// - LoadScene only asks; the load runs over the following Update() calls, one load at a time
//   (highest priority first, in the order asked among equals): the file is read in slices of
//   kReadSliceBytes per frame, then parsed, then its objects are built into a new engine scene,
//   which becomes the active scene. Each step fires LoadSceneUpdateEventArgs with the progress
//   so far (0..1); the end fires LoadSceneSuccessEventArgs, or LoadSceneFailureEventArgs whose
//   message names the file and, for a damaged file, each problem's object path and field
//   (a missing file, a parse error, an unknown component type). A failed load builds nothing.
// - A scene that is loaded or loading cannot be loaded again: the request is refused with an
//   error (false). One that is unloading may be loaded again at once; its old objects are gone
//   before the new ones are built.
// - UnloadScene destroys the scene's objects at the end of the frame; the persistent scene
//   becomes the active one when the unloaded scene was active.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/SceneFileDefinition.h"

namespace crash {

class EventBus;
class Scene;
class SceneFileLoader;
class World;

class SceneService {
 public:
  /// Bytes of a scene file read per frame while it loads.
  static constexpr std::size_t kReadSliceBytes = 128 * 1024;
  /// The load priority of a load that names none.
  static constexpr int DefaultPriority = 0;

  /// The world, loader and bus outlive the service.
  SceneService(World& world, SceneFileLoader& loader, EventBus& bus);
  SceneService(const SceneService&) = delete;
  SceneService& operator=(const SceneService&) = delete;

  /// Asks to load the scene file `sceneAssetName` ("Assets/GameMain/Scenes/Menu.scene").
  /// `buildIndex` is the engine scene's id in the scene table (-1: none). See the rules above.
  bool LoadScene(std::string_view sceneAssetName, int priority, const void* userData, int buildIndex = -1);
  bool LoadScene(std::string_view sceneAssetName, const void* userData = nullptr) {
    return LoadScene(sceneAssetName, DefaultPriority, userData);
  }
  /// False, with a warning, when the scene is not loaded. A loading scene is cancelled instead.
  bool UnloadScene(std::string_view sceneAssetName);

  bool SceneIsLoaded(std::string_view sceneAssetName) const;
  bool SceneIsLoading(std::string_view sceneAssetName) const;
  bool SceneIsUnloading(std::string_view sceneAssetName) const;
  /// In the order loaded.
  std::vector<std::string> GetLoadedSceneAssetNames() const;
  std::vector<std::string> GetLoadingSceneAssetNames() const;
  /// The engine scene of a loaded scene asset, or null.
  Scene* GetScene(std::string_view sceneAssetName) const;

  /// Advances the current load by one step; forgets unloaded scenes once the world has dropped
  /// them.
  void Update();
  /// Unloads every loaded scene and drops every request.
  void Shutdown();

 private:
  enum class Step { Read, Parse, Build };
  struct Load {
    std::string AssetName;
    std::string FileName;  // relative to GameMain, as problems name it
    int Priority = 0;
    int BuildIndex = -1;
    const void* UserData = nullptr;
    std::chrono::steady_clock::time_point AskedAt;
    Step Next = Step::Read;
    std::uintmax_t Size = 0;
    std::string Text;
    std::optional<SceneFileDefinition> Definition;
  };
  struct Loaded {
    std::string AssetName;
    Scene* EngineScene = nullptr;
  };

  /// Runs one step of `load`; false when the load has ended (either way).
  bool Advance(Load& load);
  /// Reads the next slice; false, with `problem` set, when the file cannot be read.
  bool ReadSlice(Load& load, std::string& problem) const;
  /// Parses the text read; false, with `problems` filled, when the file is not valid.
  bool Parse(Load& load, std::vector<std::string>& problems);
  void Build(Load& load);
  void FireProgress(const Load& load, float progress);
  void FireFailure(const Load& load, const std::string& message);
  /// The loaded scene of that asset whose engine scene is still in the world, or null.
  const Loaded* FindLoaded(std::string_view sceneAssetName) const;
  bool IsInWorld(const Scene* scene) const;

  World& m_World;
  SceneFileLoader& m_Loader;
  EventBus& m_Bus;
  std::vector<Load> m_Loading;
  std::vector<Loaded> m_Loaded;
  /// Scene assets unloaded since the last Update (the world drops them at the end of the frame).
  std::vector<std::string> m_Unloading;
};

}  // namespace crash
