#pragma once
// Draws the mesh of its object's MeshFilter: submesh i with material i (the last material serves
// any submesh beyond the list). Disabling the component, or deactivating its object, hides it.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace crash {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(Color color) { Materials.front().BaseColor = color; }

  /// One per submesh.
  std::vector<Material> Materials{Material{}};
  /// Whether the submeshes throw shadows from the sun (they receive shadows either way).
  bool CastShadows = true;

  /// The material submesh `index` draws with.
  const Material& MaterialFor(std::size_t index) const;
  /// Sets the colour of the first material (creating it when the list is empty).
  void SetColor(Color color);
  /// One material per colour, in submesh order; the specular of the first material carries over.
  void SetColors(const std::vector<Color>& colors);
};

}  // namespace crash
