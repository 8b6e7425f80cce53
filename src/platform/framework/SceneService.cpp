/*
 * Carries scene load requests from asking to a finished engine scene, a step at a time, and keeps
 * track of which scene assets are loaded, loading or unloading. A request waits in m_Loading; each
 * Update picks one and runs its next step: a slice of reading, the parse, or the build, which
 * moves it to m_Loaded. Errors in any step before the build end the request with a failure event,
 * before anything has been created in the world. The world owns the engine scenes and may drop
 * them without telling this class, so lookups check a remembered scene against the world first.
 * Update has to be called once per frame for loads to move and for the unloading list to empty.
 */
#include "platform/framework/SceneService.h"

#include <algorithm>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/TextJoin.h"
#include "platform/engine/World.h"
#include "platform/framework/AssetPath.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/LoadSceneFailureEventArgs.h"
#include "platform/framework/LoadSceneSuccessEventArgs.h"
#include "platform/framework/LoadSceneUpdateEventArgs.h"
#include "platform/framework/SceneFileBuilder.h"
#include "platform/framework/SceneFileLoader.h"
#include "platform/framework/SceneFileParser.h"

namespace crash {
namespace {

constexpr std::string_view kGameMainPrefix = "Assets/GameMain/";
/// The share of the progress that reading the file stands for; parsing brings it to kParsedProgress.
constexpr float kReadShare = 0.7f;
// The build step reports no progress of its own; the success event takes the place of the last
// tenth.
constexpr float kParsedProgress = 0.9f;

/// The file name relative to GameMain, as the loader names files in its problems.
std::string GameMainName(std::string_view assetName) {
  // "Assets/GameMain/Scenes/Menu.scene" becomes "Scenes/Menu.scene". Normalising also folds inner
  // dots, so "Scenes/../../x.scene" turns into "../x.scene", and LoadScene can spot a path leaving
  // the folder by its start.
  if (assetName.starts_with(kGameMainPrefix)) assetName.remove_prefix(kGameMainPrefix.size());
  return std::filesystem::path(assetName).lexically_normal().generic_string();
}

/// The problem of a template the scene includes, as the include line of the scene reports it.
IncludedTemplate IncludedFrom(const SceneFileResult& result, const std::string& name) {
  if (result.Definition) return {result.Definition, {}};
  const std::string prefix = name + ": ";
  // A lone problem about the template file itself is passed on without its file name, as the
  // including line already names it. Several problems, or one from a file nested deeper, are
  // summed up instead; the loader has logged them in full.
  if (result.Errors.size() == 1 && result.Errors.front().starts_with(prefix))
    return {nullptr, result.Errors.front().substr(prefix.size())};
  return {nullptr, "not loaded: the file has errors"};
}

}  // namespace

SceneService::SceneService(World& world, SceneFileLoader& loader, EventBus& bus)
    : m_World(world), m_Loader(loader), m_Bus(bus) {}

// ---- requests ----

bool SceneService::LoadScene(std::string_view sceneAssetName, int priority, const void* userData, int buildIndex) {
  std::string problem;
  const std::string fileName = GameMainName(sceneAssetName);
  if (sceneAssetName.empty()) {
    // The first reason that applies is the one reported, and a refused request fires no event: the
    // caller learns of it from the false result.
    problem = "the asset name is empty";
  } else if (fileName.starts_with("..") || std::filesystem::path(fileName).is_absolute()) {
    problem = "not a file inside the GameMain folder";
  } else if (SceneIsLoaded(sceneAssetName)) {
    problem = "the scene is loaded already";
  } else if (SceneIsLoading(sceneAssetName)) {
    problem = "the scene is loading already";
  }
  if (!problem.empty()) {
    Log::Error("cannot load scene " + Quoted(sceneAssetName) + ": " + problem);
    return false;
  }
  Load load;
  load.AssetName = std::string(sceneAssetName);
  load.FileName = fileName;
  load.Priority = priority;
  load.BuildIndex = buildIndex;
  load.UserData = userData;
  load.AskedAt = std::chrono::steady_clock::now();
  // Nothing is read yet, not even to see whether the file exists; a missing file shows up as a
  // failure event from a later Update. Adding at the end keeps the order asked, on which the
  // choice among equal priorities rests.
  m_Loading.push_back(std::move(load));
  return true;
}

bool SceneService::UnloadScene(std::string_view sceneAssetName) {
  const auto loading = std::find_if(m_Loading.begin(), m_Loading.end(), [&](const Load& l) { return l.AssetName == sceneAssetName; });
  if (loading != m_Loading.end()) {
    // Cancelling drops the request with whatever it has read or parsed. No success or failure
    // event follows, so a caller waiting for one must not count on it.
    m_Loading.erase(loading);
    return true;
  }
  const Loaded* loaded = FindLoaded(sceneAssetName);
  if (!loaded) {
    Log::Warning("cannot unload scene " + Quoted(sceneAssetName) + ": it is not loaded");
    return false;
  }
  m_World.UnloadScene(*loaded->EngineScene);
  // The name is copied before the entry it belongs to is erased on the next line. Erasing it now,
  // while the world still holds the scene, is what lets LoadScene accept the same asset again at
  // once.
  m_Unloading.push_back(loaded->AssetName);
  // Matches by address, so exactly the entry found above goes; `loaded` must not be used after
  // this.
  std::erase_if(m_Loaded, [&](const Loaded& l) { return &l == loaded; });
  return true;
}

// ---- lookups ----

bool SceneService::IsInWorld(const Scene* scene) const {
  // Only addresses are compared. The pointer may belong to a scene that has been destroyed, so it
  // must not be dereferenced before this check has passed.
  const std::vector<Scene*> scenes = m_World.Scenes();
  return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

// The result points into m_Loaded and holds only until an entry is added or removed.
const SceneService::Loaded* SceneService::FindLoaded(std::string_view sceneAssetName) const {
  for (const Loaded& loaded : m_Loaded)
    if (loaded.AssetName == sceneAssetName && IsInWorld(loaded.EngineScene)) return &loaded;
  return nullptr;
}

bool SceneService::SceneIsLoaded(std::string_view sceneAssetName) const { return FindLoaded(sceneAssetName) != nullptr; }

bool SceneService::SceneIsLoading(std::string_view sceneAssetName) const {
  return std::any_of(m_Loading.begin(), m_Loading.end(), [&](const Load& l) { return l.AssetName == sceneAssetName; });
}

bool SceneService::SceneIsUnloading(std::string_view sceneAssetName) const {
  return std::find(m_Unloading.begin(), m_Unloading.end(), sceneAssetName) != m_Unloading.end();
}

std::vector<std::string> SceneService::GetLoadedSceneAssetNames() const {
  std::vector<std::string> names;
  for (const Loaded& loaded : m_Loaded)
    if (IsInWorld(loaded.EngineScene)) names.push_back(loaded.AssetName);
  return names;
}

// The order is that of the requests, which differs from the order of loading when priorities
// differ.
std::vector<std::string> SceneService::GetLoadingSceneAssetNames() const {
  std::vector<std::string> names;
  for (const Load& load : m_Loading) names.push_back(load.AssetName);
  return names;
}

Scene* SceneService::GetScene(std::string_view sceneAssetName) const {
  const Loaded* loaded = FindLoaded(sceneAssetName);
  return loaded ? loaded->EngineScene : nullptr;
}

// ---- loading ----

void SceneService::Update() {
  // The world dropped the scenes unloaded before this frame at the end of the last one.
  m_Unloading.clear();
  // Scenes unloaded through the world directly are forgotten.
  std::erase_if(m_Loaded, [&](const Loaded& loaded) { return !IsInWorld(loaded.EngineScene); });
  if (m_Loading.empty()) return;
  // max_element returns the first of equal maxima, so the request asked earliest wins a tie. The
  // choice is made anew each frame: a request of priority 5 arriving while one of priority 0 is
  // half read goes ahead, and the other later resumes from its kept text and step.
  const auto current = std::max_element(m_Loading.begin(), m_Loading.end(),
                                        [](const Load& a, const Load& b) { return a.Priority < b.Priority; });
  // The step's events are queued, so `current` stays valid while it runs.
  if (!Advance(*current)) m_Loading.erase(current);
}

bool SceneService::Advance(Load& load) {
  switch (load.Next) {
    case Step::Read: {
      std::string problem;
      if (!ReadSlice(load, problem)) {
        FireFailure(load, load.FileName + ": " + problem);
        return false;
      }
      // A file of 300 KB (307200 bytes) takes three frames of 131072, 131072 and 45056 bytes, with
      // progress of about 0.30, 0.60 and 0.70.
      const bool done = load.Text.size() >= load.Size;
      if (done) load.Next = Step::Parse;
      // An empty file is done at once; testing for it avoids dividing by zero, and the parser then
      // judges the empty text.
      FireProgress(load, load.Size == 0 ? kReadShare : kReadShare * static_cast<float>(load.Text.size()) / load.Size);
      return true;
    }
    case Step::Parse: {
      std::vector<std::string> problems;
      if (!Parse(load, problems)) {
        std::string message;
        for (const std::string& p : problems) message += (message.empty() ? "" : "; ") + p;
        FireFailure(load, message);
        return false;
      }
      load.Next = Step::Build;
      FireProgress(load, kParsedProgress);
      return true;
    }
    case Step::Build:
      Build(load);
      // False here means finished, not failed: it makes Update remove the request, which Build has
      // entered in m_Loaded.
      return false;
  }
  return false;
}

bool SceneService::ReadSlice(Load& load, std::string& problem) const {
  const std::filesystem::path file = ResolveAssetFile(m_Loader.AssetsRoot(), load.AssetName);
  std::error_code error;
  // Empty text means the first slice. The size is taken once and kept, so later slices and the
  // progress measure against the same length.
  if (load.Text.empty()) {
    if (!std::filesystem::is_regular_file(file, error)) {
      problem = std::filesystem::exists(file, error) ? "not a file" : "file not found";
      return false;
    }
    load.Size = std::filesystem::file_size(file, error);
    if (error) {
      problem = "cannot read the file: " + error.message();
      return false;
    }
  }
  // The file is opened afresh for each slice and closed again on return, so no handle stays open
  // between frames; the length of the text so far is the place to go on from.
  std::ifstream in(file, std::ios::binary);
  const std::size_t offset = load.Text.size();
  // The last slice is cut to what remains, so the offset does not pass Size and the unsigned
  // subtraction cannot wrap.
  const std::size_t slice = static_cast<std::size_t>(std::min<std::uintmax_t>(kReadSliceBytes, load.Size - offset));
  load.Text.resize(offset + slice);
  // If the file has become shorter since its size was taken, the read comes up short and the load
  // fails rather than parsing text padded with zeros.
  if (!in.seekg(static_cast<std::streamoff>(offset)) || !in.read(load.Text.data() + offset, static_cast<std::streamsize>(slice))) {
    problem = "cannot read the file (it changed or went away while loading)";
    return false;
  }
  return true;
}

bool SceneService::Parse(Load& load, std::vector<std::string>& problems) {
  const TemplateIncluder includer = [this](const std::string& name) {
    return IncludedFrom(m_Loader.LoadTemplate(name), GameMainName(name));
  };
  load.Definition = ParseSceneFile(load.Text, load.FileName, SceneFileKind::Scene, includer, problems);
  // The raw text is of no more use once parsed; clear alone would keep its memory until the
  // request ends.
  load.Text.clear();
  load.Text.shrink_to_fit();
  return load.Definition.has_value();
}

void SceneService::Build(Load& load) {
  // The engine scene is named after the file without folder or extension: "Scenes/Menu.scene"
  // gives "Menu".
  Scene& scene = m_World.CreateScene(std::filesystem::path(load.FileName).stem().string(), load.BuildIndex);
  BuildSceneFileObjects(*load.Definition, m_World, scene);
  m_World.SetActiveScene(scene);
  // Recorded before the success event is fired, so a handler can already find the scene with
  // GetScene.
  m_Loaded.push_back({load.AssetName, &scene});

  Pooled<LoadSceneSuccessEventArgs> e = ReferencePool::Acquire<LoadSceneSuccessEventArgs>();
  e->SceneAssetName = load.AssetName;
  // Counted from the LoadScene call, so time spent waiting behind other requests is included.
  e->Duration = std::chrono::duration<float>(std::chrono::steady_clock::now() - load.AskedAt).count();
  e->UserData = load.UserData;
  m_Bus.Fire(this, std::move(e));
}

void SceneService::FireProgress(const Load& load, float progress) {
  Pooled<LoadSceneUpdateEventArgs> e = ReferencePool::Acquire<LoadSceneUpdateEventArgs>();
  e->SceneAssetName = load.AssetName;
  e->Progress = progress;
  e->UserData = load.UserData;
  m_Bus.Fire(this, std::move(e));
}

void SceneService::FireFailure(const Load& load, const std::string& message) {
  const std::string full = "cannot load scene " + Quoted(load.AssetName) + ": " + message;
  Log::Warning(full);
  Pooled<LoadSceneFailureEventArgs> e = ReferencePool::Acquire<LoadSceneFailureEventArgs>();
  e->SceneAssetName = load.AssetName;
  e->ErrorMessage = full;
  e->UserData = load.UserData;
  m_Bus.Fire(this, std::move(e));
}

void SceneService::Shutdown() {
  m_Loading.clear();
  // The newest scene goes first. Scenes the world has already dropped are skipped, as their
  // pointers no longer lead anywhere. Pending requests are discarded above without an event.
  while (!m_Loaded.empty()) {
    if (IsInWorld(m_Loaded.back().EngineScene)) m_World.UnloadScene(*m_Loaded.back().EngineScene);
    m_Loaded.pop_back();
  }
}

}  // namespace crash
