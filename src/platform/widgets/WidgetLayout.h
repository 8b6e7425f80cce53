#pragma once
// The layout pass: brings every active widget's node in line with its rectangle (root canvases
// over the screen, every other rectangle at its anchored place in its parent). The pointer events
// run it before hit testing and the draw list before drawing, so both see the same layout. An
// inactive widget is laid out when it becomes active again (its rectangle's OnEnable).

namespace crash {

class World;

class WidgetLayout {
 public:
  /// Every WidgetRect of the world whose object is active in hierarchy.
  static void Apply(World& world);
};

}  // namespace crash
