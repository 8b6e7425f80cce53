#pragma once
// Sits on the rider's animated model (tagged "Person"). On the message "CreateStaticMesh" it bakes
// the model's current pose into a static copy, a new root object tagged "Target" with a floating
// rigid body and a box collider, then hides the animated model (its vehicle's seat shows it again
// for the next ride), so the blade can cut the copy.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace crash {

class SkinnedMeshRenderer;

class GenerateSaticMesh : public Component {
 public:
  /// The message that asks for the bake.
  static constexpr const char* kMessage = "CreateStaticMesh";
  /// The baked copy's name.
  static constexpr const char* kCopyName = "StaticRider";

  /// The rider's skinned model. Not owned.
  SkinnedMeshRenderer* skinnedMesh = nullptr;

  void Awake() override;
  /// Bakes the copy and hides this object; nothing but a warning without a skinned model.
  void CreateStaticMesh();

 private:
  std::vector<Material> ModelMaterials() const;
};

}  // namespace crash
