#pragma once
// A capsule collider: a cylinder with hemispherical ends along one local axis.
// Height is the full length including both caps (never less than twice the radius). The radius
// scales with the larger of the two other axes' scale, the height with the axis's own scale.
// Added to an object with a mesh and no size given, it wraps the mesh.

#include "platform/physics/Collider.h"

namespace crash {

class CapsuleCollider : public Collider {
 public:
  /// The capsule's axis: 0 = local X, 1 = local Y, 2 = local Z.
  enum Axis { X = 0, Y = 1, Z = 2 };

  Vec3 Center() const { return m_Center; }
  void SetCenter(Vec3 center);
  /// Metres before scaling; default 0.5.
  float Radius() const { return m_Radius; }
  void SetRadius(float radius);
  /// Metres before scaling, caps included; default 2.
  float Height() const { return m_Height; }
  void SetHeight(float height);
  /// 0, 1 or 2 (see Axis); default 1. Other values are refused with a warning.
  int Direction() const { return m_Direction; }
  void SetDirection(int direction);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool enclosesVolume) override;
  Vec3 ShapeCenter() const override { return m_Center; }
  Vec3 ClosestPointLocal(Vec3 local, Vec3 scale) const override;
  float Volume(Vec3 scale) const override;
  void FitToMesh(const Bounds& meshBounds) override;

 private:
  /// Scaled radius and half length of the straight part.
  void Scaled(Vec3 scale, float& radius, float& halfSegment) const;

  Vec3 m_Center;
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  int m_Direction = Y;
  bool m_CenterGiven = false;  // set explicitly: a mesh does not override it
  bool m_SizeGiven = false;
};

}  // namespace crash
