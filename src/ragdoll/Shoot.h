#pragma once
// The shooting range's gun: when "Fire1" goes down, a ray from the main camera through the
// pointer damages the limb it strikes (a collider on the "Limb" layer carrying Limb). A click
// on a widget that takes the pointer is left to the widget.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class Shoot : public Component {
 public:
  float damage = 50;
  /// The layers the ray can hit.
  int hitMask = -1;
  /// Set to 0 on every shot.
  int weaponType = 0;

  void Start() override;
  void Update() override;
  /// Reloads this scene (a control in the scene calls it).
  void ResetLevel();

  /// The world direction from the camera's node through `pointer` (screen pixels from the
  /// bottom left of a `width` × `height` screen).
  static Vec3 RayThroughPointer(const Node& camera, float verticalFieldOfView, Vec2 pointer, int width, int height);

 private:
  Node* mainCamTransform = nullptr;
  float m_FieldOfView = 60;
};

}  // namespace crash
