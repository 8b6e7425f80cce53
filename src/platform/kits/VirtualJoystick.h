#pragma once
// An on-screen stick: a base widget (this component's object) and a ball widget that follows
// the finger within Radius of its rest position and springs back when let go.
//
// Pressing the base (or the ball) puts the ball under the finger at once, dragging moves it,
// and either way it stops at Radius from its rest along the line to the finger. Lifting the
// finger, or the stick being disabled or deactivated, puts the ball back at rest. While no
// finger holds it, the keyboard's "Horizontal" and "Vertical" axes (arrows, WASD) move the ball
// the same way when KeyboardFallback is on, so code that reads the ball sees keys too.
//
// Two readings: Direction(), the deflection in the unit disc; and BallOffset(), the ball's
// offset from its rest in the units of the ball's parent (reference pixels), which is the ball
// node's local position when it rests at its parent's origin. The rest position is where the
// ball sits when the stick starts. The ball must be a widget below the base (usually a child).
//
// The pointer dispatcher (PointerEvents) delivers the presses; main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/DragEndListener.h"
#include "platform/widgets/DragListener.h"
#include "platform/widgets/PointerDownListener.h"
#include "platform/widgets/PointerUpListener.h"

namespace crash {

class WidgetRect;

class VirtualJoystick : public Component,
                        public PointerDownListener,
                        public DragListener,
                        public DragEndListener,
                        public PointerUpListener {
 public:
  /// How far the ball may move from its rest, in its parent's units; 0 or less: half the width
  /// of the base's rectangle.
  float Radius = 0;
  /// Let the arrow and WASD keys move the stick while no finger holds it.
  bool KeyboardFallback = true;

  SceneObject* Ball() const;
  void SetBall(SceneObject* ball);
  /// Radius as it applies now.
  float EffectiveRadius() const;

  /// The deflection, x right and y up, length at most 1; zero at rest.
  Vec2 Direction() const;
  /// The ball's offset from its rest, in its parent's units; length at most the radius.
  Vec2 BallOffset() const { return m_Offset; }
  /// A finger (or the pointer) holds the stick.
  bool IsHeld() const { return m_Held; }
  /// The screen point, in pixels, that holds the ball at `offset` from its rest: where input
  /// scripts move the real pointer to.
  Vec2 ScreenPointForOffset(Vec2 offset);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  bool UsesDragThreshold() const override { return false; }
  void OnDragEnd(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  /// The rectangle the ball moves in (the ball's parent's), or null without a ball.
  WidgetRect* Area() const;
  void TakeRest();
  void FollowPointer(Vec2 screenPoint);
  /// Puts the ball at `offset` from rest, stopped at the radius.
  void PlaceBall(Vec2 offset);
  void Release();

  ObjectId m_Ball = 0;
  Vec2 m_Rest;
  bool m_HasRest = false;
  Vec2 m_Offset;
  bool m_Held = false;
  bool m_KeyboardMoved = false;
};

}  // namespace crash
