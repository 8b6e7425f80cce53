/*
 * Builds a character from the template file and moves it to the spawn point, once per press of J.
 * Without a framework or a spawn point it does nothing.
 */
#include "ragdoll/Spawn.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/framework/SceneFileLoader.h"

namespace crash {

void Spawn::Update() {
  if (GetWorld().GetInput().GetKeyDown("J")) SpawnRightZombie();
}

void Spawn::SpawnRightZombie() {
  FrameworkRoot* framework = FrameworkRoot::Current();
  if (!framework || !spawnPoint) return;
  SceneFileResult built = framework->Loader().InstantiateTemplate(zombie, GetWorld());
  if (!built || built.Roots.empty()) return;  // the loader has said why
  // Only the first root is moved, so a template's character belongs under a single root.
  built.Roots.front()->GetNode().SetPositionAndRotation(spawnPoint->GetNode().Position(), spawnPoint->GetNode().Rotation());
  Log::Info("Spawn: a new \"" + built.Roots.front()->Name() + "\" at \"" + spawnPoint->Name() + "\"");
}

}  // namespace crash
