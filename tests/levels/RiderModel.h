#pragma once
// The game's rider model set up as a ride has it, for the blade tests: a parent object holding
// the bone objects and the skinned model (tagged "Person") with its GenerateSaticMesh.

#include <gtest/gtest.h>

#include "levels/GenerateSaticMesh.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/engine/World.h"

namespace crash::test {

struct RiderModel {
  SceneObject* Root = nullptr;   // the skeleton's parent: the model's mesh space
  SceneObject* Model = nullptr;  // tagged "Person", carries the skinned renderer
};

/// The rider "Rider" from the game's models, its mesh space (pelvis height) at `position`.
inline RiderModel MakeRiderModel(World& world, Vec3 position) {
  AnimationAssets assets(CRASHLINE_ASSETS_DIR);
  std::string problem;
  std::shared_ptr<const SkinnedMeshAsset> asset = assets.SkinnedMesh("Rider", &problem);
  EXPECT_NE(asset, nullptr) << problem;
  RiderModel rider;
  rider.Root = &world.CreateObject("Rider");
  rider.Root->GetNode().SetPosition(position);
  if (!asset) return rider;
  asset->Bones.CreateBoneObjects(world, *rider.Root);
  rider.Model = &world.CreateObject("Model", rider.Root);
  rider.Model->SetTag("Person");
  auto* skinned = rider.Model->AddComponent<SkinnedMeshRenderer>();
  skinned->SetMesh(asset);
  rider.Model->AddComponent<GenerateSaticMesh>()->skinnedMesh = skinned;
  return rider;
}

}  // namespace crash::test
