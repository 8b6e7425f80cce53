#pragma once
// A sphere collider: Center in the node's local units, Radius scaled by the largest axis of the
// node's lossy scale. Added to an object with a mesh and no radius given, it wraps the mesh.

#include "platform/physics/Collider.h"

namespace crash {

class SphereCollider : public Collider {
 public:
  Vec3 Center() const { return m_Center; }
  void SetCenter(Vec3 center);
  /// Metres before scaling; default 0.5.
  float Radius() const { return m_Radius; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool enclosesVolume) override;
  Vec3 ShapeCenter() const override { return m_Center; }
  Vec3 ClosestPointLocal(Vec3 local, Vec3 scale) const override;
  float Volume(Vec3 scale) const override;
  void FitToMesh(const Bounds& meshBounds) override;

 private:
  float ScaledRadius(Vec3 scale) const;

  Vec3 m_Center;
  float m_Radius = 0.5f;
  bool m_CenterGiven = false;  // set explicitly: a mesh does not override it
  bool m_SizeGiven = false;
};

}  // namespace crash
