#pragma once
// A collider shaped like a triangle mesh: the mesh given with SetSharedMesh, or else the mesh of
// the object's MeshFilter. Without `convex` it is an exact triangle surface, for static geometry
// only; with `convex` it is the convex hull of the mesh's vertices, which rigid bodies and
// triggers can use. A non-convex mesh collider that is a trigger or belongs to a rigid body is
// simulated as its convex hull (with a warning): a surface has no inside to be in, and moving
// triangle soups cannot be simulated reliably.

#include <memory>
#include <vector>

#include "platform/engine/Mesh.h"
#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace crash {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  /// The mesh in use (the explicit one, else the MeshFilter's); may be null.
  std::shared_ptr<const Mesh> SharedMesh() const;
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
  bool Convex() const { return m_Convex; }
  void SetConvex(bool convex);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool enclosesVolume) override;
  Vec3 ShapeCenter() const override { return Vec3::Zero(); }
  Vec3 ClosestPointLocal(Vec3 local, Vec3 scale) const override;
  float Volume(Vec3 scale) const override;

 private:
  std::unique_ptr<btCollisionShape> CreateHull(const Mesh& mesh, Vec3 scale);
  std::unique_ptr<btCollisionShape> CreateTriangleSurface(const Mesh& mesh, Vec3 scale);

  std::shared_ptr<const Mesh> m_Mesh;
  bool m_Convex = false;
  bool m_Hull = false;  // the built shape is the convex hull
  // Scaled vertices (the hull's, or the mesh's, which the exact shape points into) and the
  // triangle list of the exact shape; kept as long as the shape lives.
  std::vector<Vec3> m_ScaledPositions;
  std::vector<int> m_Indices;
  std::unique_ptr<btTriangleIndexVertexArray> m_TriangleArray;
};

}  // namespace crash
