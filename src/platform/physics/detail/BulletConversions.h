#pragma once
// Conversions between the engine's math types and the physics engine's. Both use the same axes
// (+X right, +Y up, +Z forward) and unit quaternions, so these are plain copies.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/Math.h"

namespace crash {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(Vec3 position, const Quat& rotation) { return btTransform(ToBullet(rotation), ToBullet(position)); }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat ToQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace crash
