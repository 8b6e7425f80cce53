/*
 * Hands its object to the main camera's FollowCamera on enable, then snaps the camera once in the
 * next LateUpdate.
 */
#include "platform/kits/FollowCameraTarget.h"

#include "platform/engine/World.h"
#include "platform/kits/FollowCamera.h"
#include "platform/render/Camera.h"

namespace crash {

FollowCamera* FollowCameraTarget::MainFollowCamera() const {
  Camera* camera = Camera::Main(GetWorld());
  if (!camera) return nullptr;
  // A follow camera on the camera's own object takes precedence over one on a parent rig.
  if (auto* follow = camera->Object().GetComponent<FollowCamera>()) return follow;
  return camera->Object().GetComponentInParent<FollowCamera>();
}

void FollowCameraTarget::OnEnable() {
  m_Snapped = false;
  if (FollowCamera* follow = MainFollowCamera()) follow->SetTarget(&Object());
}

void FollowCameraTarget::LateUpdate() {
  if (m_Snapped) return;
  m_Snapped = true;
  FollowCamera* follow = MainFollowCamera();
  // Another object may have become the target since OnEnable; its view is then left alone.
  if (follow && follow->Target() == &Object()) follow->SnapToTarget();
}

}  // namespace crash
