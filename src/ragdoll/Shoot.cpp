/*
 * Fires one ray per press of "Fire1" and passes the struck limb to its character as damage. Start
 * must find the main camera first, since Update ignores presses without its node. What the ray
 * hits ends the shot: if it has no Limb, or the limb has no character, nothing is damaged.
 */
#include "ragdoll/Shoot.h"

#include <cmath>

#include "flow/ProcedureSandbox.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/widgets/PointerEvents.h"
#include "ragdoll/CharacterSetup.h"
#include "ragdoll/Limb.h"

namespace crash {
namespace {
constexpr float kRange = 1000;
}

void Shoot::Start() {
  if (Camera* camera = Camera::Main(GetWorld())) {
    // The node is kept by pointer, so rays follow the camera as it moves, but the field of view is
    // copied once.
    mainCamTransform = &camera->GetNode();
    m_FieldOfView = camera->FieldOfView;
  }
}

// Maps the pointer to -1..1 on both axes and scales by the view's half extents one unit ahead of
// the camera. At 60 degrees on 1600 × 900, tanHalf is about 0.577, so a pointer at (1600, 450)
// gives x = 1.026 and y = 0, a ray about 46 degrees to the right. Both sizes must be above zero.
Vec3 Shoot::RayThroughPointer(const Node& camera, float verticalFieldOfView, Vec2 pointer, int width, int height) {
  const float tanHalf = std::tan(verticalFieldOfView * 0.5f * kDeg2Rad);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float x = (2 * pointer.x / static_cast<float>(width) - 1) * tanHalf * aspect;
  const float y = (2 * pointer.y / static_cast<float>(height) - 1) * tanHalf;
  return (camera.Forward() + camera.Right() * x + camera.Up() * y).Normalized();
}

void Shoot::Update() {
  const Input& input = GetWorld().GetInput();
  if (!input.GetButtonDown("Fire1") || !mainCamTransform) return;
  // A click on a button of the screen (the healing buttons) is not a shot.
  const PointerEvents* pointer = GetWorld().GetService<PointerEvents>();
  if (pointer && pointer->HitTest(input.PointerPosition())) return;
  weaponType = 0;
  PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
  if (!physics) return;
  const Vec3 from = mainCamTransform->Position();
  const Vec3 along =
      RayThroughPointer(*mainCamTransform, m_FieldOfView, input.PointerPosition(), input.ScreenWidth(), input.ScreenHeight());
  // A hitMask of -1 becomes all 32 bits set, which lets the ray hit every layer.
  const std::optional<RaycastHit> hit =
      physics->Raycast(from, along, kRange, static_cast<std::uint32_t>(hitMask), TriggerQuery::Ignore);
  if (!hit) return;
  SceneObject& struck = hit->HitCollider->Object();
  const Limb* limb = Limb::Of(struck);
  CharacterSetup* character = limb ? limb->Character() : nullptr;
  if (!character) return;
  Log::Info("Shoot: hit \"" + struck.Name() + "\" (" + struck.Tag() + ") of \"" + character->Object().Name() + "\"");
  // The push direction runs from this object to the struck part, while the last argument is the
  // camera position the ray left from.
  character->ApplyDamage(damage, struck, weaponType, struck.GetNode().Position() - GetNode().Position(), from);
}

void Shoot::ResetLevel() {
  if (ProcedureSandbox* sandbox = ProcedureSandbox::Running()) sandbox->Reload();
}

}  // namespace crash
