#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace crash {

const Material& MeshRenderer::MaterialFor(std::size_t index) const {
  static const Material kDefault;
  if (Materials.empty()) return kDefault;
  return Materials[std::min(index, Materials.size() - 1)];
}

void MeshRenderer::SetColor(Color color) {
  if (Materials.empty()) Materials.emplace_back();
  Materials.front().BaseColor = color;
}

}  // namespace crash
