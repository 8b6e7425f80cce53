#pragma once
// A box collider: Center and Size in the node's local units (the node's scale applies).
// Added to an object with a mesh and no size given, it wraps the mesh's bounds.

#include "platform/physics/Collider.h"

namespace crash {

class BoxCollider : public Collider {
 public:
  Vec3 Center() const { return m_Center; }
  void SetCenter(Vec3 center);
  /// Full edge lengths, metres before scaling; default (1, 1, 1).
  Vec3 Size() const { return m_Size; }
  void SetSize(Vec3 size);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool enclosesVolume) override;
  Vec3 ShapeCenter() const override { return m_Center; }
  Vec3 ClosestPointLocal(Vec3 local, Vec3 scale) const override;
  float Volume(Vec3 scale) const override;
  void FitToMesh(const Bounds& meshBounds) override;

 private:
  Vec3 m_Center;
  Vec3 m_Size = Vec3::One();
  bool m_CenterGiven = false;  // set explicitly: a mesh does not override it
  bool m_SizeGiven = false;
};

}  // namespace crash
