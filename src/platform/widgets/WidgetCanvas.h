#pragma once
// A drawing layer of widgets. The topmost canvas of a widget tree (the root canvas) covers the
// screen and scales its reference resolution to it; a canvas nested inside another is laid out
// like any widget and, with OverrideSorting on, draws as a layer of its own with its own sort
// order instead of in its parent's order.
//
// Drawing order: the layers (root canvases and nested canvases that override sorting) by
// ascending SortOrder, ties in scene order; inside a layer, depth first in scene order, so later
// siblings draw on top. A disabled canvas component hides everything below it.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class WidgetCanvas : public Component {
 public:
  /// Order of this layer among all layers; higher draws on top. Used by root canvases and by
  /// nested ones with OverrideSorting.
  int SortOrder = 0;
  /// A nested canvas draws as a layer of its own (ignored on a root canvas, which always does).
  bool OverrideSorting = false;

  // Scaling of a root canvas (ignored on nested ones).
  /// The screen size the layouts were made for, in pixels.
  Vec2 ReferenceResolution{1280, 720};
  /// 0 scales by the width ratio, 1 by the height ratio, in between blends them logarithmically.
  float MatchWidthOrHeight = 0.5f;
  /// Off: one reference pixel is one screen pixel.
  bool ScaleWithScreenSize = true;

  /// The nearest enabled canvas above this one, or nullptr for a root canvas.
  WidgetCanvas* ParentCanvas() const;
  bool IsRoot() const { return ParentCanvas() == nullptr; }
  WidgetCanvas& RootCanvas();
  /// Whether this canvas starts a drawing layer: a root, or nested with OverrideSorting.
  bool IsSortingLayer() const { return OverrideSorting || IsRoot(); }
  /// The sort order its widgets draw with: its own when it is a layer, else its parent's.
  int EffectiveSortOrder() const;

  /// The screen size in pixels, as the platform reported it to the input layer.
  Vec2 ScreenSize() const;
  /// Screen pixels per reference pixel of this canvas's root.
  float ScaleFactor() const;
  /// ScaleFactor of a root canvas for a given screen.
  float ScaleFactorFor(Vec2 screenSize) const;

  // Whether a canvas counts decides whether its rectangle covers the screen: due for layout.
  void OnEnable() override { QueueLayout(); }
  void OnDisable() override { QueueLayout(); }

 private:
  void QueueLayout();
};

}  // namespace crash
