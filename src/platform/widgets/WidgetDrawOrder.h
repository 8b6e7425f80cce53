#pragma once
// The order in which widgets draw, bottom first, shared by drawing and by pointer hit tests
// (which walk it top first). Layers (root canvases and nested canvases that override sorting)
// go by ascending sort order, ties in scene order; inside a layer, depth first in scene order.
// Inactive objects, disabled graphics, disabled canvases and widgets without a rectangle are
// left out.

#include <vector>

namespace crash {

class World;
class WidgetCanvas;
class WidgetGraphic;

class WidgetDrawOrder {
 public:
  struct Entry {
    WidgetGraphic* Graphic;
    WidgetCanvas* Canvas;  // the nearest canvas above (or on) the graphic's object
    int SortOrder;         // of the graphic's drawing layer
    float GroupAlpha;      // the product of the enclosing groups' alphas
    bool HitTestable;      // its canvas has a hit tester and no enclosing group lets the pointer through
  };

  static std::vector<Entry> Collect(World& world);
};

}  // namespace crash
