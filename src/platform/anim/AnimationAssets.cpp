/*
 * Loads clips, controllers and skinned meshes by name and keeps each result, failures included, in
 * a cache per kind. The public calls differ only in cache, file name and parser, and Load does the
 * rest: look up, read, parse, log, store. Loading a controller also loads the clips it asks for,
 * through the same clip cache.
 */
#include "platform/anim/AnimationAssets.h"

#include <vector>

#include "platform/anim/AnimJson.h"
#include "platform/anim/AnimationClipFile.h"
#include "platform/anim/AnimatorControllerFile.h"
#include "platform/anim/SkinnedMeshFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {

AnimationAssets* AnimationAssets::Find(const World& world) { return world.GetService<AnimationAssets>(); }

// `parse` gets the text, the name, the file name and the error list, and returns the asset or
// null. It runs before Load returns, so it may capture the caller's locals by reference.
template <class T, class Parse>
std::shared_ptr<const T> AnimationAssets::Load(std::unordered_map<std::string, Entry<T>>& cache, std::string_view name,
                                               const std::string& fileName, std::string* problem, Parse parse) {
  const std::string key(name);
  if (const auto it = cache.find(key); it != cache.end()) {
    // On a hit for a loaded asset this clears the caller's string, since the stored problem is
    // empty. A stored failure gives its first problem again without touching the disk.
    if (problem) *problem = it->second.Problem;
    return it->second.Asset;
  }
  std::vector<std::string> errors;
  std::shared_ptr<const T> asset;
  std::string text, readProblem;
  // Names come from content files; one that could leave the asset folder is refused.
  if (key.empty() || key.find_first_of("/\\") != std::string::npos || key.find("..") != std::string::npos)
    errors.push_back(fileName + ": \"" + key + "\" is not an asset name");
  else if (ReadAnimAssetFile(m_AssetsRoot / "GameMain" / fileName, text, readProblem))
    asset = parse(text, key, fileName, errors);
  else
    errors.push_back(fileName + ": " + readProblem);
  // Makes sure a failure has at least one error, even if the parser gave none, because
  // errors.front() is read below.
  if (!asset && errors.empty()) errors.push_back(fileName + ": cannot be loaded");
  // Errors are logged even when the parser still returned an asset. Such an asset counts as
  // loaded, and its stored problem stays empty.
  for (const std::string& e : errors) Log::Error(e);
  Entry<T>& entry = cache[key];
  entry.Asset = asset;
  if (!asset) entry.Problem = errors.front();
  if (problem) *problem = entry.Problem;
  return asset;
}

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(std::string_view name, std::string* problem) {
  return Load(m_Clips, name, ClipFileName(name), problem,
              [](std::string_view text, std::string clipName, const std::string& fileName, std::vector<std::string>& errors) {
                return ParseAnimationClip(text, std::move(clipName), fileName, errors);
              });
}

std::shared_ptr<const AnimatorController> AnimationAssets::Controller(std::string_view name, std::string* problem) {
  // Sends the parser's clip requests through Clip, so controllers naming the same clip share one
  // copy. A clip that fails is logged by its own load, and its first problem is passed back to the
  // controller's parser.
  const ClipResolver clips = [this](const std::string& clip, std::string& clipProblem) { return Clip(clip, &clipProblem); };
  return Load(m_Controllers, name, ControllerFileName(name), problem,
              [&](std::string_view text, std::string controllerName, const std::string& fileName, std::vector<std::string>& errors) {
                return ParseAnimatorController(text, std::move(controllerName), fileName, clips, errors);
              });
}

std::shared_ptr<const SkinnedMeshAsset> AnimationAssets::SkinnedMesh(std::string_view name, std::string* problem) {
  // The caches are separate, so a model and a controller may both be called "Rider" without
  // clashing.
  return Load(m_Meshes, name, SkinnedMeshFileName(name), problem,
              [](std::string_view text, std::string meshName, const std::string& fileName, std::vector<std::string>& errors) {
                return ParseSkinnedMesh(text, std::move(meshName), fileName, errors);
              });
}

}  // namespace crash
