/*
 * Maps the names used in scene and template files to component types, and each field name to a
 * small function that calls the matching setter. Values from a file therefore pass through the
 * same limits and change tracking as values set from code. Each collider type lists its own fields
 * first and then hands its builder to ColliderFields, which adds the shared ones.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace crash {

namespace {
/// The fields every collider has; "enabled" is the loader's own, as for any component.
template <class C> void ColliderFields(ComponentTypeBuilder<C> type) {
  // These setters belong to the Collider base, so one template serves all the collider types. A
  // friction of -1 in a file ends up as 0, because SetFriction does the clamping. The template
  // keyword is required since the builder's type depends on C.
  type.template Property<bool>("isTrigger", [](C& c, const bool& v) { c.SetIsTrigger(v); })
      .template Property<float>("friction", [](C& c, const float& v) { c.SetFriction(v); })
      .template Property<float>("bounciness", [](C& c, const float& v) { c.SetBounciness(v); });
}
}  // namespace

// Has to run before a file that names these types is loaded. The strings are part of the file
// format: renaming one here breaks the files that use it.
void RegisterPhysicsComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<RigidBody>("RigidBody")
      .Property<float>("mass", [](RigidBody& b, const float& v) { b.SetMass(v); })
      .Property<float>("drag", [](RigidBody& b, const float& v) { b.SetDrag(v); })
      .Property<float>("angularDrag", [](RigidBody& b, const float& v) { b.SetAngularDrag(v); })
      .Property<bool>("useGravity", [](RigidBody& b, const bool& v) { b.SetUseGravity(v); })
      .Property<bool>("isKinematic", [](RigidBody& b, const bool& v) { b.SetIsKinematic(v); })
      .Property<int>("constraints", [](RigidBody& b, const int& v) { b.SetConstraints(v); })
      .Property<bool>("continuousCollision", [](RigidBody& b, const bool& v) { b.SetContinuousCollision(v); })
      .Property<Vec3>("centerOfMass", [](RigidBody& b, const Vec3& v) { b.SetCenterOfMass(v); });

  ColliderFields(registry.Register<BoxCollider>("BoxCollider")
                     .Property<Vec3>("center", [](BoxCollider& c, const Vec3& v) { c.SetCenter(v); })
                     .Property<Vec3>("size", [](BoxCollider& c, const Vec3& v) { c.SetSize(v); }));
  ColliderFields(registry.Register<SphereCollider>("SphereCollider")
                     .Property<Vec3>("center", [](SphereCollider& c, const Vec3& v) { c.SetCenter(v); })
                     .Property<float>("radius", [](SphereCollider& c, const float& v) { c.SetRadius(v); }));
  ColliderFields(registry.Register<CapsuleCollider>("CapsuleCollider")
                     .Property<Vec3>("center", [](CapsuleCollider& c, const Vec3& v) { c.SetCenter(v); })
                     .Property<float>("radius", [](CapsuleCollider& c, const float& v) { c.SetRadius(v); })
                     .Property<float>("height", [](CapsuleCollider& c, const float& v) { c.SetHeight(v); })
                     .Property<int>("direction", [](CapsuleCollider& c, const int& v) { c.SetDirection(v); }));
  // No mesh field is offered, so a mesh collider made from a file uses its object's MeshFilter
  // unless code calls SetSharedMesh.
  ColliderFields(registry.Register<MeshCollider>("MeshCollider")
                     .Property<bool>("convex", [](MeshCollider& c, const bool& v) { c.SetConvex(v); }));
}

}  // namespace crash
