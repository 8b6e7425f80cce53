#pragma once
// A scene object's mesh cut in two by a world plane, and the scene objects made from the halves:
//
//   if (auto hull = SlicedHull::Slice(target, blade.Position(), blade.Up())) {
//     SceneObject& upper = hull->CreateUpperHull(target, crossMaterial);   // "Upper_Hull"
//     SceneObject& lower = hull->CreateLowerHull(target, crossMaterial);   // "Lower_Hull"
//   }
//
// Each hull object is a new root of the source's scene, at the source's world position, rotation
// and scale, with a MeshFilter holding the half, a MeshRenderer with the source's materials (one
// per source submesh) and the cross-section material for the cut face, and, unless asked
// otherwise, a rigid body on a convex mesh collider of the half. Main thread only.

#include <memory>
#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/Mesh.h"
#include "platform/render/Material.h"

namespace crash {

class SceneObject;

enum class HullPhysics {
  /// Mesh and renderer only; the caller adds what it needs.
  None,
  /// Also a RigidBody (mass 1, gravity on) and a convex MeshCollider of the half.
  ConvexBody,
};

class SlicedHull {
 public:
  static constexpr const char* kUpperName = "Upper_Hull";
  static constexpr const char* kLowerName = "Lower_Hull";

  /// Cuts the mesh of `object`'s MeshFilter by the world plane through `worldPoint` with normal
  /// `worldNormal`. Nothing when the plane misses the mesh, or when the object has no mesh (then
  /// with a warning naming the object).
  static std::optional<SlicedHull> Slice(const SceneObject& object, Vec3 worldPoint, Vec3 worldNormal);

  /// The half on the side the plane normal points to, in the source's local space.
  const std::shared_ptr<const Mesh>& UpperMesh() const { return m_Upper; }
  const std::shared_ptr<const Mesh>& LowerMesh() const { return m_Lower; }
  /// The submesh of the cut faces: the one after the source's own.
  std::size_t CapSubmesh() const { return m_CapSubmesh; }

  SceneObject& CreateUpperHull(const SceneObject& source, const Material& crossSection,
                               HullPhysics physics = HullPhysics::ConvexBody) const;
  SceneObject& CreateLowerHull(const SceneObject& source, const Material& crossSection,
                               HullPhysics physics = HullPhysics::ConvexBody) const;

 private:
  SlicedHull(std::shared_ptr<const Mesh> upper, std::shared_ptr<const Mesh> lower, std::size_t capSubmesh)
      : m_Upper(std::move(upper)), m_Lower(std::move(lower)), m_CapSubmesh(capSubmesh) {}
  SceneObject& CreateHull(const char* name, std::shared_ptr<const Mesh> mesh, const SceneObject& source,
                          const Material& crossSection, HullPhysics physics) const;

  std::shared_ptr<const Mesh> m_Upper;
  std::shared_ptr<const Mesh> m_Lower;
  std::size_t m_CapSubmesh = 0;
};

}  // namespace crash
