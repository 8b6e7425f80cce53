#pragma once
// The replay's free orbit camera: while it is on, each picture is drawn from a point circling the
// rider's vehicle (the ride camera's target) instead of from the ride camera, which goes on
// following as recorded. The game's camera object is moved for the drawing only and put back at
// once, so nothing the simulation reads changes. A held pointer or finger dragged across the
// screen turns the view round the vehicle and up and down.

#include "platform/engine/Math.h"

namespace crash {

class Input;
class World;

class ReplayCamera {
 public:
  static constexpr float kDistance = 9.0f;
  /// Degrees the view turns per screen pixel dragged.
  static constexpr float kDegreesPerPixel = 0.3f;
  static constexpr float kLowestPitch = -10.0f;
  static constexpr float kHighestPitch = 80.0f;

  bool Orbiting() const { return m_Orbiting; }
  void Toggle() { m_Orbiting = !m_Orbiting; }
  float Yaw() const { return m_Yaw; }
  float Pitch() const { return m_Pitch; }

  /// Reads this frame's drag from the player's hands (nothing unless orbiting).
  void Steer(const Input& hands);
  /// Draws `draw` from the orbit point when orbiting, else simply draws.
  template <class Draw>
  void DrawFrom(World& world, Draw&& draw) {
    if (!m_Orbiting) return draw();
    const Pose saved = MoveCamera(world);
    draw();
    PutBack(world, saved);
  }
  /// Where the orbit camera stands looking at `centre`.
  Vec3 OrbitPoint(Vec3 centre) const;

 private:
  struct Pose {
    bool Moved = false;
    Vec3 LocalPosition;
    Quat LocalRotation;
  };
  Pose MoveCamera(World& world) const;
  static void PutBack(World& world, const Pose& saved);

  bool m_Orbiting = false;
  float m_Yaw = 0;
  float m_Pitch = 25;
  bool m_Dragging = false;
  Vec2 m_LastPointer;
};

}  // namespace crash
