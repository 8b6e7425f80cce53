#pragma once
// A viewpoint the renderer draws the scene from. The camera looks along its node's +Z with +Y up;
// the conversion to GL's clip space (which looks along -Z) happens here and nowhere else.
// The main camera is the first enabled camera tagged "MainCamera", else the first enabled
// camera, cameras taken in ascending Depth (ties in scene order). Colours are display values.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class World;

class Camera : public Component {
 public:
  /// Vertical field of view in degrees.
  float FieldOfView = 60;
  /// Clip distances in metres.
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000;
  /// The sky at the horizon: the clear colour, and what distant geometry fades into.
  Color BackgroundColor{0.58f, 0.74f, 0.90f, 1};
  /// The sky straight up; the background blends from BackgroundColor at the horizon to this.
  Color SkyColor{0.22f, 0.45f, 0.80f, 1};
  /// Distance fog in metres: none nearer than FogStart, all sky at FogEnd.
  float FogStart = 60;
  float FogEnd = 400;
  /// Ordering between cameras (lower first) when choosing the main one.
  float Depth = 0;

  /// The main camera of the world (see above), or nullptr when no camera is enabled.
  static Camera* Main(const World& world);
  /// The main one of `cameras` (in scene order; disabled ones are passed over), or nullptr.
  static Camera* MainOf(std::vector<Camera*> cameras);

  /// World space to GL view space (right-handed, looking along -Z); the node's scale is ignored.
  Mat4 ViewMatrix() const;
  /// View space to GL clip space for a viewport of `aspect` = width / height.
  Mat4 ProjectionMatrix(float aspect) const;
  /// A world point on the viewport: x and y in [0, 1] from the bottom-left when visible, z its
  /// distance in metres in front of the camera (negative behind it).
  Vec3 WorldToViewportPoint(Vec3 world, float aspect) const;
};

}  // namespace crash
