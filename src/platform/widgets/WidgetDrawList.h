#pragma once
// What the widgets of a world would draw this frame: triangles in screen pixels (origin
// bottom-left, y up) with premultiplied colours, grouped into items per widget and texture, in
// drawing order. Quads are cut to what they show first (WidgetQuadPieces): plain colours, fades
// and one-colour parts of sprites need no texture, clear parts are left out. Building it touches no GPU, so
// tests check what would be drawn; the renderer draws it batch by batch.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/widgets/WidgetTexture.h"

namespace crash {

class World;
class WidgetGraphic;

struct WidgetVertex {
  Vec2 Position;  // screen pixels
  Vec2 Uv;
  Color Tint;     // premultiplied: rgb already times a
};

/// Consecutive triangles of one widget that sample one texture (nullptr: vertex colours alone).
struct WidgetDrawItem {
  const WidgetGraphic* Graphic;
  const WidgetTexture* Texture;
  int SortOrder;             // of the widget's drawing layer
  std::uint32_t FirstVertex;
  std::uint32_t VertexCount;  // six a quad
};

/// Consecutive items that share a texture (or share none): one draw call.
struct WidgetDrawBatch {
  const WidgetTexture* Texture;
  std::uint32_t FirstVertex;
  std::uint32_t VertexCount;
};

class WidgetDrawList {
 public:
  /// Lays the world's widgets out for the input layer's screen size and lists what they draw.
  /// Widgets whose final alpha is 0 draw nothing and are left out.
  static WidgetDrawList Build(World& world);

  Vec2 ScreenSize;
  std::vector<WidgetVertex> Vertices;
  std::vector<WidgetDrawItem> Items;

  std::vector<WidgetDrawBatch> Batches() const;
  /// The widgets that draw, each once, bottom first.
  std::vector<const WidgetGraphic*> Graphics() const;
  /// The items of one widget.
  std::vector<WidgetDrawItem> ItemsOf(const WidgetGraphic& graphic) const;
};

}  // namespace crash
