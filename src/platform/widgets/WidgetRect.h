#pragma once
// The rectangle of a widget: where it sits inside its parent's rectangle and how big it is.
//
// Units are reference pixels of the canvas the widget is drawn on (see WidgetCanvas); the canvas
// scales them to the screen. The anchors are fractions (0..1) of the parent's rectangle: equal
// anchors pin the widget to one point of the parent, different anchors stretch it with the parent.
//
//   size              = parent size × (AnchorMax − AnchorMin) + SizeDelta
//   pivot (local pos) = the point at fraction Pivot of the anchor box + AnchoredPosition
//
// A root canvas's rectangle is the screen (in reference pixels); its own fields are ignored.
// The rectangle drives its object's node: the node's local x and y are the pivot's position in
// the parent's space (the parent's pivot is the origin), so under a root canvas every widget's
// world position is in screen pixels (origin bottom-left, y up). Rotation and scale come from
// the node and apply about the pivot. Code that moves the node directly (a dragged stick knob)
// moves the rectangle too: a node moved by someone else after the widget's first layout as a
// started component is taken over as the new anchored position. Before that, the rectangle's
// fields win, so a template's node values never fight its rectangle fields.

#include <array>
#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class WidgetCanvas;
class WidgetRectIndex;

/// An axis-aligned rectangle: the corner with the smallest coordinates and the size.
struct WidgetBox {
  Vec2 Min;
  Vec2 Size;
  Vec2 Max() const { return Min + Size; }
  Vec2 Center() const { return Min + Size * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= Min.x && p.y >= Min.y && p.x <= Min.x + Size.x && p.y <= Min.y + Size.y; }
};

class WidgetRect : public Component {
 public:
  ~WidgetRect() override;
  /// The rectangle of `object`, added when it has none (code that builds widgets by hand).
  static WidgetRect& Ensure(SceneObject& object);

  Vec2 AnchorMin() const { return m_AnchorMin; }
  Vec2 AnchorMax() const { return m_AnchorMax; }
  Vec2 Pivot() const { return m_Pivot; }
  /// The pivot's offset from its anchor point, in reference pixels.
  Vec2 AnchoredPosition() const;
  /// What the rectangle adds to the anchor box's size, in reference pixels.
  Vec2 SizeDelta() const { return m_SizeDelta; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  /// Anchors (0, 0)–(1, 1), anchored position and size delta 0: the rectangle covers its parent.
  void StretchOverParent();

  /// The size in reference pixels.
  Vec2 Size() const;
  /// The rectangle in the object's own space (the pivot is the origin).
  WidgetBox LocalBox() const;
  // Screen queries bring the nodes from the root canvas down to this one in line first, so they
  // are right even between layout passes.
  /// The four corners on the screen (bottom-left, top-left, top-right, bottom-right), in pixels.
  std::array<Vec2, 4> ScreenCorners();
  /// The screen-aligned bounds of the corners, in pixels.
  WidgetBox ScreenBox();
  Vec2 ScreenCenter() { return ScreenBox().Center(); }
  /// A screen point in the object's own space (the inverse of the node's pose).
  Vec2 ScreenToLocal(Vec2 screenPoint);
  bool ContainsScreenPoint(Vec2 screenPoint);

  /// Writes the pivot's position into the node's local x and y, and queues the child rectangles
  /// for layout when this box changed. The layout pass calls it for the widgets whose layout is
  /// due; setters, Awake and OnEnable call it at once.
  void ApplyToNode();

  void Awake() override { ApplyToNode(); }
  void OnEnable() override { ApplyToNode(); }
  void OnParentChanged() override;

 private:
  friend class WidgetRectIndex;

  /// The parent's rectangle in the parent's space; an empty box at the origin when the parent
  /// is no widget.
  WidgetBox ParentBox() const;
  /// The root canvas this rectangle is, or nullptr.
  WidgetCanvas* RootCanvasHere() const;
  /// Takes over a move of the node made by someone else since the last ApplyToNode.
  void AbsorbNodeMove();
  Vec2 NodeLocalXY() const;
  /// ApplyToNode for every rectangle from the topmost one above down to this one.
  void ApplyChain();
  /// After a layout: stays queued until started, queues the children when the box changed.
  void Laid();
  void MarkChildrenDirty();

  Vec2 m_AnchorMin{0.5f, 0.5f};
  Vec2 m_AnchorMax{0.5f, 0.5f};
  Vec2 m_Pivot{0.5f, 0.5f};
  Vec2 m_AnchoredPosition;
  Vec2 m_SizeDelta{100, 100};
  Vec2 m_AppliedLocal;      // the node's local x, y as ApplyToNode last wrote them
  bool m_Applied = false;
  bool m_Settled = false;   // applied once the widget had started: later node moves are someone's
  WidgetBox m_LaidOutBox{{0, 0}, {-1, -1}};  // LocalBox at the last ApplyToNode; none at first
  WidgetRectIndex* m_Index = nullptr;  // the world's index, once this rectangle is in it
  std::size_t m_IndexSlot = 0;
  bool m_Dirty = false;     // queued in the index for the next layout pass
};

}  // namespace crash
