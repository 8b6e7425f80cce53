#pragma once
// The quads one widget draws, in its object's own space (the rectangle's pivot is the origin),
// with straight (not premultiplied) colours. The draw list transforms them to the screen.

#include <vector>

#include "platform/engine/Math.h"
#include "platform/widgets/WidgetTexture.h"

namespace crash {

struct WidgetQuad {
  const WidgetTexture* Texture = nullptr;
  Vec2 Min, Max;
  UvRect Uv;
  Color Tint;
};

class WidgetMesh {
 public:
  void AddQuad(const WidgetTexture& texture, Vec2 min, Vec2 max, const UvRect& uv, Color tint) {
    m_Quads.push_back({&texture, min, max, uv, tint});
  }
  const std::vector<WidgetQuad>& Quads() const { return m_Quads; }
  void Clear() { m_Quads.clear(); }

 private:
  std::vector<WidgetQuad> m_Quads;
};

}  // namespace crash
