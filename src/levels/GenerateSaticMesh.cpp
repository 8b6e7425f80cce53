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
  auto* renderer = copy.AddComponent<MeshRenderer>();
  if (const auto* skinnedRenderer = skinnedMesh->GetComponent<MeshRenderer>())
    renderer->Materials = skinnedRenderer->Materials;
  copy.AddComponent<RigidBody>()->SetUseGravity(false);
  copy.AddComponent<BoxCollider>();  // wraps the baked mesh

  Object().SetActive(false);
  GetWorld().Destroy(Object());
}

}  // namespace crash
