#pragma once
// Registers the kits' component types and their file fields with the ComponentRegistry:
//   FollowCamera     target, lookAtTarget (object paths), distance, height, side, lookAhead,
//                    positionDamping, rotationDamping, avoidObstacles
//   FollowCameraObstacle  center, size
//   VirtualJoystick  ball (object path), radius, keyboardFallback

namespace crash {

void RegisterKitComponents();

}  // namespace crash
