/*
 * Checks that physics components can be built by type name and filled in by field name. Each
 * component is created through the registry, has its fields set while it belongs to no object, and
 * is then attached to a new object in the world. Its ordinary getters are read back to show that
 * each name reaches the right property.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsComponents.h"

namespace crash::test {
namespace {

class PhysicsComponentsTest : public PhysicsTest {
 protected:
  // Registration comes first, as the lookups by type name in both tests depend on it.
  PhysicsComponentsTest() { RegisterPhysicsComponents(); }

  /// Creates the registered type and applies `fields` the way the scene loader does.
  template <class T> T& Make(const std::string& type, const std::vector<std::pair<std::string, FieldValue>>& fields) {
    const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type);
    EXPECT_NE(info, nullptr) << type;
    std::unique_ptr<Component> component = info->Create();
    for (const auto& [name, value] : fields) {
      // An unknown name fails the test but does not stop it, so the remaining fields are still
      // applied and checked.
      const FieldInfo* field = info->FindField(name);
      EXPECT_NE(field, nullptr) << type << "." << name;
      if (field) field->Set(*component, value);
    }
    auto* typed = dynamic_cast<T*>(component.get());
    EXPECT_NE(typed, nullptr);
    // Attached only after the fields are set, so the object receives a component with its values
    // in place. Ownership moves to the object, and the returned reference is good for as long as
    // that object keeps the component.
    world.CreateObject(type).AttachComponent(std::move(component));
    return *typed;
  }
};

TEST_F(PhysicsComponentsTest, SceneFilesCanSetEveryField) {
  auto& body = Make<RigidBody>("RigidBody", {{"mass", 3.0f}, {"drag", 0.5f}, {"angularDrag", 0.2f}, {"useGravity", false},
                                             {"isKinematic", true}, {"constraints", 112}, {"centerOfMass", Vec3{0, -1, 0}}});
  // Compared exactly, without a tolerance, since the values are stored and read back without
  // arithmetic.
  EXPECT_EQ(body.Mass(), 3.0f);
  EXPECT_EQ(body.Drag(), 0.5f);
  EXPECT_EQ(body.AngularDrag(), 0.2f);
  EXPECT_FALSE(body.UseGravity());
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_EQ(body.Constraints(), 112);
  EXPECT_EQ(body.CenterOfMass(), Vec3(0, -1, 0));

  auto& box = Make<BoxCollider>("BoxCollider", {{"center", Vec3{0, 0.14f, 3.05f}}, {"size", Vec3{1.03f, 0.53f, 2.55f}},
                                               {"isTrigger", true}, {"friction", 0.1f}, {"bounciness", 0.7f}});
  EXPECT_EQ(box.Center(), Vec3(0, 0.14f, 3.05f));
  EXPECT_EQ(box.Size(), Vec3(1.03f, 0.53f, 2.55f));
  EXPECT_TRUE(box.IsTrigger());
  EXPECT_EQ(box.Friction(), 0.1f);
  EXPECT_EQ(box.Bounciness(), 0.7f);

  auto& sphere = Make<SphereCollider>("SphereCollider", {{"center", Vec3{1, 0, 0}}, {"radius", 2.0f}});
  EXPECT_EQ(sphere.Radius(), 2.0f);
  EXPECT_EQ(sphere.Center(), Vec3(1, 0, 0));

  auto& capsule = Make<CapsuleCollider>("CapsuleCollider", {{"radius", 0.15f}, {"height", 0.6f}, {"direction", 2}});
  // The direction arrives as a plain integer, 2, and reads back as CapsuleCollider::Z.
  EXPECT_EQ(capsule.Radius(), 0.15f);
  EXPECT_EQ(capsule.Height(), 0.6f);
  EXPECT_EQ(capsule.Direction(), CapsuleCollider::Z);

  auto& mesh = Make<MeshCollider>("MeshCollider", {{"convex", true}});
  EXPECT_TRUE(mesh.Convex());
}

TEST_F(PhysicsComponentsTest, UnknownFieldsAreNotInTheTable) {
  const ComponentTypeInfo* info = ComponentRegistry::Instance().Find("BoxCollider");
  ASSERT_NE(info, nullptr);
  // A field is looked up within its own type: "radius" is known to SphereCollider and
  // CapsuleCollider but not to the box.
  EXPECT_EQ(info->FindField("radius"), nullptr);
  EXPECT_EQ(info->FindField("Size"), nullptr);  // names are lower camel case
}

}  // namespace
}  // namespace crash::test
