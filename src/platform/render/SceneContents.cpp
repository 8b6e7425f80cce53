/*
 * Refills the four lists by walking the scenes depth first and sorting components by their dynamic
 * type. The lists hold bare pointers to components that their objects own, so an entry is good
 * only while its component lives.
 */
#include "platform/render/SceneContents.h"

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"

namespace crash {

void SceneContents::Gather(const World& world) {
  Cameras.clear();
  Lights.clear();
  Renderers.clear();
  Emitters.clear();
  for (const Scene* scene : world.Scenes())
    for (const SceneObject* root : scene->Roots()) Visit(*root);
}

void SceneContents::Visit(const SceneObject& object) {
  // Leaving here also skips everything below the object.
  if (!object.ActiveInHierarchy()) return;
  for (const auto& owned : object.Components()) {
    Component* c = owned.get();
    if (!c->Enabled() || c->IsDestroyed()) continue;
    // The first type that matches wins, so a component lands in at most one list.
    if (auto* r = dynamic_cast<const MeshRenderer*>(c))
      Renderers.push_back(r);
    else if (auto* e = dynamic_cast<const ParticleEmitter*>(c))
      Emitters.push_back(e);
    else if (auto* camera = dynamic_cast<Camera*>(c))
      Cameras.push_back(camera);
    else if (auto* light = dynamic_cast<const Light*>(c))
      Lights.push_back(light);
  }
  for (const SceneObject* child : object.Children()) Visit(*child);
}

}  // namespace crash
