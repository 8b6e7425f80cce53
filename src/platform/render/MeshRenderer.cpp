/*
 * Chooses and edits the materials of the submeshes, coping with an empty list.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace crash {

const Material& MeshRenderer::MaterialFor(std::size_t index) const {
  static const Material kDefault;
  if (Materials.empty()) return kDefault;
  // With two materials, index 5 becomes min(5, 1) = 1, the last one.
  return Materials[std::min(index, Materials.size() - 1)];
}

void MeshRenderer::SetColor(Color color) {
  if (Materials.empty()) Materials.emplace_back();
  Materials.front().BaseColor = color;
}

void MeshRenderer::SetColors(const std::vector<Color>& colors) {
  if (colors.empty()) return;
  // Read before assign overwrites the first material; an empty list gives the default specular.
  const float specular = Materials.empty() ? Material{}.Specular : Materials.front().Specular;
  Materials.assign(colors.size(), Material{});
  for (std::size_t i = 0; i < colors.size(); ++i) {
    Materials[i].BaseColor = colors[i];
    Materials[i].Specular = specular;
  }
}

}  // namespace crash
