/*
 * Turns anchors, pivot, offset and size into the local position of the object's node, and reads
 * moves made to that node elsewhere back into the anchored position. A setter absorbs any such
 * move, changes its field and calls ApplyToNode, which remembers the position it wrote so that a
 * later difference can be told apart as someone else's move. When the resulting box changes, the
 * direct children are queued in the world's index, and layout spreads downwards from there. Screen
 * queries lay out the chain of ancestors first.
 */
#include "platform/widgets/WidgetRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetRectIndex.h"

namespace crash {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

// The index holds raw pointers, so the rectangle must leave it before it dies; one never laid out
// has no index.
WidgetRect::~WidgetRect() {
  if (m_Index) m_Index->Remove(*this);
}

WidgetRect& WidgetRect::Ensure(SceneObject& object) {
  if (WidgetRect* rect = object.GetComponent<WidgetRect>()) return *rect;
  return *object.AddComponent<WidgetRect>();
}

Vec2 WidgetRect::NodeLocalXY() const {
  const Vec3 p = GetNode().LocalPosition();
  return {p.x, p.y};
}

Vec2 WidgetRect::AnchoredPosition() const {
  // Counts a node move that is not yet absorbed without storing it: written at x 10 with anchored
  // x 5, a node now at 14 reports 9.
  if (m_Applied && m_Settled) return m_AnchoredPosition + (NodeLocalXY() - m_AppliedLocal);
  return m_AnchoredPosition;
}

void WidgetRect::AbsorbNodeMove() {
  if (!m_Applied || !m_Settled) return;
  const Vec2 now = NodeLocalXY();
  m_AnchoredPosition = m_AnchoredPosition + (now - m_AppliedLocal);
  // Recording the present position makes a second call add nothing, which matters because setters
  // absorb and then ApplyToNode does so again.
  m_AppliedLocal = now;
}

void WidgetRect::SetAnchorMin(Vec2 v) {
  AbsorbNodeMove();
  m_AnchorMin = v;
  ApplyToNode();
}

void WidgetRect::SetAnchorMax(Vec2 v) {
  AbsorbNodeMove();
  m_AnchorMax = v;
  ApplyToNode();
}

void WidgetRect::SetPivot(Vec2 v) {
  AbsorbNodeMove();
  m_Pivot = v;
  ApplyToNode();
}

void WidgetRect::SetAnchoredPosition(Vec2 v) {
  // Needed although the field is overwritten next: otherwise ApplyToNode would find the pending
  // node move and add it on top of `v`.
  AbsorbNodeMove();
  m_AnchoredPosition = v;
  ApplyToNode();
}

void WidgetRect::SetSizeDelta(Vec2 v) {
  AbsorbNodeMove();
  m_SizeDelta = v;
  ApplyToNode();
}

void WidgetRect::StretchOverParent() {
  AbsorbNodeMove();
  m_AnchorMin = {0, 0};
  m_AnchorMax = {1, 1};
  m_AnchoredPosition = {};
  m_SizeDelta = {};
  ApplyToNode();
}

WidgetCanvas* WidgetRect::RootCanvasHere() const {
  // Only an enabled canvas counts, so with it switched off the rectangle's own fields apply again.
  for (WidgetCanvas* c : Object().GetComponents<WidgetCanvas>())
    if (c->Enabled() && c->IsRoot()) return c;
  return nullptr;
}

WidgetBox WidgetRect::ParentBox() const {
  SceneObject* parent = Object().Parent();
  const WidgetRect* rect = parent ? parent->GetComponent<WidgetRect>() : nullptr;
  // With the empty box both anchors fall on the origin, leaving SizeDelta as the whole size.
  return rect ? rect->LocalBox() : WidgetBox{};
}

Vec2 WidgetRect::Size() const {
  if (const WidgetCanvas* canvas = RootCanvasHere()) {
    const Vec2 screen = canvas->ScreenSize();
    const float scale = canvas->ScaleFactorFor(screen);
    return screen * (1.0f / scale);
  }
  // Worked out afresh through the ancestors on each call. A parent 200 wide with anchors 0.25 and
  // 0.75 and a delta of 10 gives 110.
  return Mul(ParentBox().Size, m_AnchorMax - m_AnchorMin) + m_SizeDelta;
}

WidgetBox WidgetRect::LocalBox() const {
  const Vec2 size = Size();
  return {Mul(m_Pivot, size) * -1.0f, size};
}

void WidgetRect::ApplyToNode() {
  // Joins the index on the first layout; Laid relies on m_Index being set by then.
  if (!m_Index) {
    m_Index = &WidgetRectIndex::Of(GetWorld());
    m_Index->Add(*this);
  }
  Node& node = GetNode();
  if (const WidgetCanvas* canvas = RootCanvasHere()) {
    // A root canvas covers the screen: its node maps reference pixels to screen pixels, so every
    // widget below it has its screen position as its world position.
    const Vec2 screen = canvas->ScreenSize();
    const float scale = canvas->ScaleFactorFor(screen);
    const Node* parent = node.Parent();
    const Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
    // Dividing by the parent's scale cancels it, so the canvas ends up at `scale` in the world.
    const Vec3 localScale{scale / parentScale.x, scale / parentScale.y, scale / parentScale.z};
    const Vec3 position{screen.x * m_Pivot.x, screen.y * m_Pivot.y, 0};
    if (node.LocalScale() != localScale) node.SetLocalScale(localScale);
    // The absolute value is taken because a quaternion and its negative are the same rotation.
    if (std::fabs(Dot(node.Rotation(), Quat::Identity())) < 1.0f - 1e-6f) node.SetRotation(Quat::Identity());
    if (Distance(node.Position(), position) > 1e-4f) node.SetPosition(position);
    // The screen dictates this position, so it must not be absorbed later as a move of the
    // anchored position.
    m_Applied = false;
    Laid();
    return;
  }
  AbsorbNodeMove();
  const WidgetBox parent = ParentBox();
  const Vec2 anchorMin = parent.Min + Mul(parent.Size, m_AnchorMin);
  const Vec2 anchorMax = parent.Min + Mul(parent.Size, m_AnchorMax);
  // With a parent box from -100 to 100, both anchors at 1 and an offset of -20, the pivot lands at
  // 80.
  const Vec2 local = anchorMin + Mul(anchorMax - anchorMin, m_Pivot) + m_AnchoredPosition;
  const Vec3 current = node.LocalPosition();
  if (current.x != local.x || current.y != local.y) node.SetLocalPosition({local.x, local.y, current.z});
  m_AppliedLocal = local;
  m_Applied = true;
  Laid();
}

void WidgetRect::Laid() {
  m_Settled = IsStarted();
  if (!m_Settled) m_Index->MarkDirty(*this);
  const WidgetBox box = LocalBox();
  // Children depend on this box alone; a mere move carries them along through the node hierarchy
  // and needs no new layout.
  if (box.Min == m_LaidOutBox.Min && box.Size == m_LaidOutBox.Size) return;
  m_LaidOutBox = box;
  MarkChildrenDirty();
}

void WidgetRect::MarkChildrenDirty() {
  // Children not yet in the index are passed over, since their first ApplyToNode lays them out
  // anyway.
  for (SceneObject* child : Object().Children())
    if (WidgetRect* rect = child->GetComponent<WidgetRect>(); rect && rect->m_Index) rect->m_Index->MarkDirty(*rect);
}

void WidgetRect::OnParentChanged() {
  if (m_Index) m_Index->MarkDirty(*this);
}

void WidgetRect::ApplyChain() {
  // Ancestors go first because each layout reads the parent's box; the climb ends at the first
  // parent without a rectangle.
  if (SceneObject* parent = Object().Parent())
    if (WidgetRect* above = parent->GetComponent<WidgetRect>()) above->ApplyChain();
  ApplyToNode();
}

std::array<Vec2, 4> WidgetRect::ScreenCorners() {
  ApplyChain();
  const WidgetBox box = LocalBox();
  const Vec2 lo = box.Min;
  const Vec2 hi = box.Max();
  const Mat4& m = GetNode().LocalToWorld();
  std::array<Vec2, 4> out;
  const Vec2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = m.TransformPoint({local[i].x, local[i].y, 0});
    out[i] = {p.x, p.y};
  }
  return out;
}

WidgetBox WidgetRect::ScreenBox() {
  const std::array<Vec2, 4> c = ScreenCorners();
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo, hi - lo};
}

Vec2 WidgetRect::ScreenToLocal(Vec2 screenPoint) {
  ApplyChain();
  // The node's own depth is used because a screen point has none.
  const Vec3 p = GetNode().InverseTransformPoint({screenPoint.x, screenPoint.y, GetNode().Position().z});
  return {p.x, p.y};
}

bool WidgetRect::ContainsScreenPoint(Vec2 screenPoint) {
  // Testing in local space keeps the answer right for a rotated widget, where ScreenBox would be
  // too large.
  return LocalBox().Contains(ScreenToLocal(screenPoint));
}

}  // namespace crash
