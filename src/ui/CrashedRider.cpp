#include "ui/CrashedRider.h"

#include "platform/engine/World.h"

namespace crash {

void CrashedRider::DestroyHalves(World& world) {
  for (const char* name : {kLowerHullName, kUpperHullName})
    if (SceneObject* half = world.Find(name)) world.Destroy(*half);
}

void CrashedRider::CleanUp(World& world) {
  DestroyHalves(world);
  SceneObject* rider = world.FindWithTag("Person");
  SceneObject* vehicle = world.FindWithTag("Player");
  if (rider && vehicle) rider->SetParent(vehicle);
}

}  // namespace crash
