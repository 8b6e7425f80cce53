#pragma once
// Freeze flags of a rigid body, combined with |. The values are fixed: scene files and game code
// write them as numbers (112 freezes every rotation, 116 also the height).
// Frozen axes are world axes.

namespace crash {

namespace RigidBodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2;
constexpr int FreezePositionY = 4;
constexpr int FreezePositionZ = 8;
constexpr int FreezeRotationX = 16;
constexpr int FreezeRotationY = 32;
constexpr int FreezeRotationZ = 64;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidBodyConstraints

}  // namespace crash
