#pragma once
// A skinned model as loaded: the bind-pose mesh with its bone weights, the skeleton it is
// weighted to, and the colour of each submesh. Plain data, shared by every instance.

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Skeleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Mesh.h"

namespace crash {

struct SkinnedMeshMaterial {
  std::string Name;
  Color BaseColor;
};

struct SkinnedMeshAsset {
  std::string Name;
  /// Vertices in the skeleton's mesh space at the bind pose; Skin holds one entry per vertex,
  /// indexing Bones, weights summing to 1.
  std::shared_ptr<const Mesh> BindMesh;
  Skeleton Bones;
  std::vector<SkinnedMeshMaterial> Materials;  // one per submesh
};

}  // namespace crash
