#pragma once
// Pins the rigid body on its own object to the world with a hinge: the body turns only about
// `axis` through `pivot` (both in the object's local space). Unequal limits (degrees, from the
// pose it was joined in) stop it turning further; equal ones leave it free all round. A seesaw's
// plank rests on one, a swinging beam hangs from one.
//
// The joint is made at the first fixed step after the object is enabled (when its body is in the
// simulation) and leaves the simulation when the object is disabled.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class HingeJoint;

class Hinge : public Component {
 public:
  Hinge();
  ~Hinge() override;

  Vec3 pivot;
  Vec3 axis{1, 0, 0};
  float lowerDegrees = 0;
  float upperDegrees = 0;

  bool Joined() const { return m_Joint != nullptr; }

  void OnEnable() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void Join();

  std::unique_ptr<HingeJoint> m_Joint;
  bool m_Pending = false;
};

}  // namespace crash
