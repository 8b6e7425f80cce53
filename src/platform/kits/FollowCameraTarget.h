#pragma once
// Makes its object what the main camera follows: when it is enabled (a vehicle shown for a ride)
// it points the main camera's FollowCamera at this object, and in its first LateUpdate after
// that, when whoever shows the vehicle has placed it, it puts the camera behind it at once.
// Without a main camera or a follow camera on it nothing happens. Main thread only.

#include "platform/engine/Component.h"

namespace crash {

class FollowCamera;

class FollowCameraTarget : public Component {
 public:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  FollowCamera* MainFollowCamera() const;
  bool m_Snapped = false;
};

}  // namespace crash
