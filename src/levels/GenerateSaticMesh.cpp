#include "levels/GenerateSaticMesh.h"

#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

namespace crash {

void GenerateSaticMesh::Awake() {
  OnMessage(kMessage, [this](const std::string&) { CreateStaticMesh(); });
}

std::vector<Material> GenerateSaticMesh::ModelMaterials() const {
  // The model is drawn by the renderer beside the skinned mesh when it has one, else in the
  // colours the model file gives its submeshes.
  if (const auto* drawn = skinnedMesh->GetComponent<MeshRenderer>()) return drawn->Materials;
  std::vector<Material> materials;
  if (const auto& asset = skinnedMesh->Asset())
    for (const SkinnedMeshMaterial& m : asset->Materials) materials.push_back(Material{m.BaseColor, Material{}.Specular});
  if (materials.empty()) materials.emplace_back();
  return materials;
}

void GenerateSaticMesh::CreateStaticMesh() {
  std::shared_ptr<Mesh> baked = skinnedMesh ? skinnedMesh->BakeMesh() : nullptr;
  if (!baked) {
    Log::Warning("GenerateSaticMesh on \"" + Object().Path() + "\": no skinned model to bake");
    return;
  }
  const Node& model = skinnedMesh->GetNode();
  SceneObject& copy = GetWorld().CreateObject(kCopyName);
  copy.SetTag("Target");
  copy.GetNode().SetPositionAndRotation(model.Position(), model.Rotation());
  copy.AddComponent<MeshFilter>()->SharedMesh = std::move(baked);
  copy.AddComponent<MeshRenderer>()->Materials = ModelMaterials();
  copy.AddComponent<RigidBody>()->SetUseGravity(false);
  copy.AddComponent<BoxCollider>();  // wraps the baked mesh

  // Hidden, not destroyed: the rider belongs to a pooled vehicle, whose seat shows it again for
  // the next ride.
  Object().SetActive(false);
}

}  // namespace crash
