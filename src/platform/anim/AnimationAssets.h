#pragma once
// The animation assets of a world: clips, controllers and skinned models, read from the GameMain
// folder on first use and kept, so every rider shares one copy. Components find it through the
// world (World::GetService); start-up adds it:
//   world.AddService(std::make_unique<AnimationAssets>(assetsRoot), 0);
//
// Names map to files: clip "Ride a Bike" -> GameMain/Animations/Ride a Bike.clip.json,
// controller "Rider" -> GameMain/Animations/Rider.controller.json, model "Rider" ->
// GameMain/Models/Rider.mesh.json. A file that is missing or damaged is logged as errors naming
// the file and each problem, once; asking again gives null without logging. Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkinnedMeshAsset.h"
#include "platform/engine/FrameSystem.h"

namespace crash {

class World;

class AnimationAssets : public FrameSystem {
 public:
  /// `assetsRoot` is the folder that holds GameMain/.
  explicit AnimationAssets(std::filesystem::path assetsRoot) : m_AssetsRoot(std::move(assetsRoot)) {}

  /// The world's AnimationAssets, or nullptr.
  static AnimationAssets* Find(const World& world);

  static std::string ClipFileName(std::string_view name) { return "Animations/" + std::string(name) + ".clip.json"; }
  static std::string ControllerFileName(std::string_view name) { return "Animations/" + std::string(name) + ".controller.json"; }
  static std::string SkinnedMeshFileName(std::string_view name) { return "Models/" + std::string(name) + ".mesh.json"; }

  /// Null when the file cannot be had; `problem` (optional) then gets the first problem found.
  std::shared_ptr<const AnimationClip> Clip(std::string_view name, std::string* problem = nullptr);
  std::shared_ptr<const AnimatorController> Controller(std::string_view name, std::string* problem = nullptr);
  std::shared_ptr<const SkinnedMeshAsset> SkinnedMesh(std::string_view name, std::string* problem = nullptr);

  const std::filesystem::path& AssetsRoot() const { return m_AssetsRoot; }

 private:
  template <class T> struct Entry {
    std::shared_ptr<const T> Asset;
    std::string Problem;  // the first problem, when Asset is null
  };
  template <class T, class Parse>
  std::shared_ptr<const T> Load(std::unordered_map<std::string, Entry<T>>& cache, std::string_view name,
                                const std::string& fileName, std::string* problem, Parse parse);

  std::filesystem::path m_AssetsRoot;
  std::unordered_map<std::string, Entry<AnimationClip>> m_Clips;
  std::unordered_map<std::string, Entry<AnimatorController>> m_Controllers;
  std::unordered_map<std::string, Entry<SkinnedMeshAsset>> m_Meshes;
};

}  // namespace crash
