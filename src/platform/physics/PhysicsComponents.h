#pragma once
// Registers the physics components and their file fields with the ComponentRegistry, so scene
// and template files can name them: "RigidBody", "BoxCollider", "SphereCollider",
// "CapsuleCollider", "MeshCollider".

namespace crash {

void RegisterPhysicsComponents();

}  // namespace crash
