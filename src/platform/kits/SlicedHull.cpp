/*
 * Cuts a mesh along a world plane and builds scene objects from the halves. Slice() moves the
 * plane into the mesh's local space, has SliceMesh do the cut and keeps both halves with the index
 * of the cut-face submesh. CreateHull() does the work for both public create methods and relies on
 * that index to line materials up with submeshes. The halves stay here, shared with the hulls made
 * from them.
 */
#include "platform/kits/SlicedHull.h"

#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/kits/MeshSlicer.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

namespace crash {
namespace {

// A world plane in the node's local space. The normal goes through the transpose of the
// local-to-world matrix, which keeps it perpendicular to the plane under non-uniform scale.
void PlaneToLocal(const Node& node, Vec3& point, Vec3& normal) {
  const Mat4& m = node.LocalToWorld();
  point = node.InverseTransformPoint(point);
  // Each line is the dot product of one matrix column with the normal. A node scaled by 2 along X
  // turns (1, 0, 0) into (2, 0, 0): the length is not brought back to 1 here.
  normal = Vec3{m.m[0][0] * normal.x + m.m[0][1] * normal.y + m.m[0][2] * normal.z,
                m.m[1][0] * normal.x + m.m[1][1] * normal.y + m.m[1][2] * normal.z,
                m.m[2][0] * normal.x + m.m[2][1] * normal.y + m.m[2][2] * normal.z};
}

}  // namespace

std::optional<SlicedHull> SlicedHull::Slice(const SceneObject& object, Vec3 worldPoint, Vec3 worldNormal) {
  const auto* filter = object.GetComponent<MeshFilter>();
  if (!filter || !filter->SharedMesh) {
    Log::Warning("mesh slicer: \"" + object.Path() + "\" has no mesh to cut");
    return std::nullopt;
  }
  const Mesh& mesh = *filter->SharedMesh;
  Vec3 point = worldPoint, normal = worldNormal;
  PlaneToLocal(object.GetNode(), point, normal);
  // Submeshes count from 0, so their number is the first free index: with 2 source submeshes the
  // cut faces go to submesh 2.
  const std::size_t cap = mesh.Submeshes.size();
  SliceResult result = SliceMesh(mesh, point, normal, static_cast<int>(cap));
  if (!result.Cut) return std::nullopt;
  return SlicedHull(std::move(result.Upper), std::move(result.Lower), cap);
}

SceneObject& SlicedHull::CreateUpperHull(const SceneObject& source, const Material& crossSection,
                                         HullPhysics physics) const {
  return CreateHull(kUpperName, m_Upper, source, crossSection, physics);
}

SceneObject& SlicedHull::CreateLowerHull(const SceneObject& source, const Material& crossSection,
                                         HullPhysics physics) const {
  return CreateHull(kLowerName, m_Lower, source, crossSection, physics);
}

SceneObject& SlicedHull::CreateHull(const char* name, std::shared_ptr<const Mesh> mesh, const SceneObject& source,
                                    const Material& crossSection, HullPhysics physics) const {
  World& world = source.GetWorld();
  SceneObject& hull = world.CreateObjectInScene(name, source.GetScene());
  // The world pose, not the local one: a source under a parent would otherwise land elsewhere.
  const Node& from = source.GetNode();
  hull.GetNode().SetPositionAndRotation(from.Position(), from.Rotation());
  // A root has no parent to scale it, so the source's world scale becomes the local one.
  hull.GetNode().SetLocalScale(from.LossyScale());

  hull.AddComponent<MeshFilter>()->SharedMesh = std::move(mesh);
  auto* renderer = hull.AddComponent<MeshRenderer>();
  renderer->Materials.clear();
  const auto* sourceRenderer = source.GetComponent<MeshRenderer>();
  // One entry is pushed per source submesh even when the source has no renderer, because the
  // cross-section material must land at index m_CapSubmesh: with 2, entries 0 and 1 come first and
  // the cut face gets entry 2.
  for (std::size_t i = 0; i < m_CapSubmesh; ++i)
    renderer->Materials.push_back(sourceRenderer ? sourceRenderer->MaterialFor(i) : Material{});
  renderer->Materials.push_back(crossSection);

  if (physics == HullPhysics::ConvexBody) {
    hull.AddComponent<RigidBody>();
    hull.AddComponent<MeshCollider>()->SetConvex(true);
  }
  return hull;
}

}  // namespace crash
