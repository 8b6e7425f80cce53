#pragma once
// The layout pass: brings every widget's node in line with its rectangle (root canvases over
// the screen, every other rectangle at its anchored place in its parent). The pointer events
// run it before hit testing and the draw list before drawing, so both see the same layout.

namespace crash {

class World;

class WidgetLayout {
 public:
  /// Every WidgetRect in the world, active or not, parents first.
  static void Apply(World& world);
};

}  // namespace crash
