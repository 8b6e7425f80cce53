/*
 * Turns pointer and keyboard input into an offset of the ball from its rest position. Both inputs
 * end in PlaceBall, the one place that limits the offset, stores it and moves the ball; the
 * readings derive from that stored offset. A held pointer shuts the keyboard out, and Release
 * returns either input to rest. The rest position must be taken before the ball first moves, so
 * the methods that need it take it on demand.
 */
#include "platform/kits/VirtualJoystick.h"

#include "platform/engine/World.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {

SceneObject* VirtualJoystick::Ball() const {
  // The ball is kept as an id and looked up on each call, so a destroyed ball reads as null
  // instead of dangling.
  SceneObject* ball = m_Ball ? GetWorld().FindObject(m_Ball) : nullptr;
  return ball && !ball->IsDestroyRequested() ? ball : nullptr;
}

void VirtualJoystick::SetBall(SceneObject* ball) {
  m_Ball = ball ? ball->Id() : 0;
  m_HasRest = false;
  m_Offset = {};
  // Before the start the rest is left open, and Start takes it.
  if (IsStarted()) TakeRest();
}

float VirtualJoystick::EffectiveRadius() const {
  if (Radius > 0) return Radius;
  const auto* rect = GetComponent<WidgetRect>();
  return rect ? rect->Size().x * 0.5f : 0.0f;
}

Vec2 VirtualJoystick::Direction() const {
  const float radius = EffectiveRadius();
  // With a radius of 200, an offset of (100, 0) gives (0.5, 0); a zero radius gives zero instead
  // of dividing by it.
  return radius > 0 ? m_Offset * (1 / radius) : Vec2{};
}

WidgetRect* VirtualJoystick::Area() const {
  SceneObject* ball = Ball();
  SceneObject* parent = ball ? ball->Parent() : nullptr;
  return parent ? parent->GetComponent<WidgetRect>() : nullptr;
}

void VirtualJoystick::TakeRest() {
  SceneObject* ball = Ball();
  if (!ball) return;
  const Vec3 local = ball->GetNode().LocalPosition();
  m_Rest = {local.x, local.y};
  m_HasRest = true;
}

Vec2 VirtualJoystick::ScreenPointForOffset(Vec2 offset) {
  WidgetRect* area = Area();
  if (!area) return {};
  if (!m_HasRest) TakeRest();
  area->ScreenToLocal({});  // brings the nodes from the canvas down in line with the layout
  const Vec2 local = m_Rest + offset;
  const Vec3 p = area->GetNode().TransformPoint({local.x, local.y, 0});
  return {p.x, p.y};
}

void VirtualJoystick::PlaceBall(Vec2 offset) {
  SceneObject* ball = Ball();
  if (!ball) return;
  if (!m_HasRest) TakeRest();
  const float radius = EffectiveRadius();
  const float length = offset.Length();
  // Scales the vector as a whole, so its direction survives: (30, 40) has length 50 and becomes
  // (15, 20) at radius 25.
  if (length > radius) offset = length > 0 ? offset * (radius / length) : Vec2{};
  m_Offset = offset;
  const Vec2 wanted = m_Rest + offset;
  Node& node = ball->GetNode();
  const Vec3 now = node.LocalPosition();
  if (auto* rect = ball->GetComponent<WidgetRect>())
    rect->SetAnchoredPosition(rect->AnchoredPosition() + (wanted - Vec2{now.x, now.y}));
  else
    node.SetLocalPosition({wanted.x, wanted.y, now.z});
}

void VirtualJoystick::FollowPointer(Vec2 screenPoint) {
  WidgetRect* area = Area();
  if (!area) return;
  if (!m_HasRest) TakeRest();
  m_Held = true;
  m_KeyboardMoved = false;
  PlaceBall(area->ScreenToLocal(screenPoint) - m_Rest);
}

void VirtualJoystick::Release() {
  m_Held = false;
  m_KeyboardMoved = false;
  if (m_HasRest) PlaceBall({});
  // PlaceBall returns early without a ball, so the offset is cleared here as well.
  m_Offset = {};
}

void VirtualJoystick::OnPointerDown(const PointerEvent& e) {
  if (e.Button == PointerButton::Primary) FollowPointer(e.Position);
}

void VirtualJoystick::OnDrag(const PointerEvent& e) {
  if (e.Button == PointerButton::Primary) FollowPointer(e.Position);
}

void VirtualJoystick::OnDragEnd(const PointerEvent& /*e*/) { Release(); }
void VirtualJoystick::OnPointerUp(const PointerEvent& /*e*/) { Release(); }

void VirtualJoystick::Start() {
  if (!m_HasRest) TakeRest();
}

void VirtualJoystick::Update() {
  if (m_Held || !KeyboardFallback) return;
  const Input& input = GetWorld().GetInput();
  Vec2 keys{input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
  // Both axes at 1 have length 1.41 and shrink to about (0.71, 0.71); shorter input keeps its
  // strength.
  if (keys.Length() > 1) keys = keys * (1 / keys.Length());
  if (keys.x != 0 || keys.y != 0) {
    PlaceBall(keys * EffectiveRadius());
    m_KeyboardMoved = true;
  } else if (m_KeyboardMoved) {
    // Runs once after the keys let go, because Release clears the flag; later idle frames leave
    // the ball alone.
    Release();
  }
}

void VirtualJoystick::OnDisable() { Release(); }

}  // namespace crash
