/*
 * Tidies the scene after a crash by looking objects up by name and tag each time, so it holds no
 * state and may be called again.
 */
#include "ui/CrashedRider.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {

void CrashedRider::DestroyHalves(World& world) {
  std::string removed;
  for (const char* name : {kLowerHullName, kUpperHullName})
    if (SceneObject* half = world.Find(name)) {
      world.Destroy(*half);
      // With both halves found the text becomes "Lower_Hull and Upper_Hull". With neither it stays
      // empty and nothing is logged.
      removed += removed.empty() ? name : std::string(" and ") + name;
    }
  if (!removed.empty()) Log::Info("CrashedRider: removed " + removed);
}

void CrashedRider::CleanUp(World& world) {
  DestroyHalves(world);
  SceneObject* rider = world.FindWithTag("Person");
  SceneObject* vehicle = world.FindWithTag("Player");
  if (rider && vehicle) rider->SetParent(vehicle);
}

}  // namespace crash
