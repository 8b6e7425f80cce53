#pragma once
// Holds the mesh of a scene object. Renderers draw it; mesh and convex colliders are built from it.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"

namespace crash {

class MeshFilter : public Component {
 public:
  std::shared_ptr<const Mesh> SharedMesh;
};

}  // namespace crash
