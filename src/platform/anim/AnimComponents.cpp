/*
 * Binds the animation components to the names that scene data uses. Most fields are written
 * straight into members, while the skeleton of a SkinnedMeshRenderer goes through its setters, so
 * the renderer stays in charge of how it stores bones.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/engine/ComponentRegistry.h"

namespace crash {

void RegisterAnimComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer")
      .Field("mesh", &SkinnedMeshRenderer::MeshName)
      .Property<std::vector<SceneObject*>>("bones", [](SkinnedMeshRenderer& r, const std::vector<SceneObject*>& bones) {
        // The list is handed on as received, null entries included, so each bone keeps its index.
        r.SetBones(bones);
      })
      .Property<SceneObject*>("rootBone", [](SkinnedMeshRenderer& r, SceneObject* const& root) { r.SetRootBone(root); });
  registry.Register<Animator>("Animator")
      .Field("controller", &Animator::ControllerName)
      .Field("speed", &Animator::Speed)
      .Field("keepStateOnDisable", &Animator::KeepStateOnDisable);
  registry.Register<LegacyAnimation>("LegacyAnimation")
      .Field("clips", &LegacyAnimation::ClipNames)
      .Field("clip", &LegacyAnimation::DefaultClip)
      .Field("playAutomatically", &LegacyAnimation::PlayAutomatically)
      .Field("speed", &LegacyAnimation::Speed);
}

}  // namespace crash
