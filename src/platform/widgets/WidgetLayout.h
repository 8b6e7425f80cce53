#pragma once
// The layout pass: brings the node of every active widget whose layout is due in line with its
// rectangle (root canvases over the screen, every other rectangle at its anchored place in its
// parent). A layout is due when the rectangle's parent or the screen changed, or its parent's
// box (size or pivot) did; a rectangle's own setters lay it out at once. An unchanged tree is
// not walked. The pointer events run it before hit testing and the draw list before drawing, so
// both see the same layout. An inactive widget is laid out when it becomes active again (its
// rectangle's OnEnable).

namespace crash {

class World;

class WidgetLayout {
 public:
  /// The due WidgetRects of the world whose objects are active in hierarchy; returns how many
  /// it laid out.
  static int Apply(World& world);
};

}  // namespace crash
