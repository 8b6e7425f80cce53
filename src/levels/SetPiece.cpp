/*
 * Remembers where the physics props below an object start, puts them back on request and switches
 * them between held and loose. Start records the poses that Reset and Bodies later work from, so
 * Reset moves nothing before Start has run. For a waiting piece, the trigger starts a countdown,
 * FixedUpdate runs it down, and Hold makes the switch.
 */
#include "levels/SetPiece.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace crash {

void SetPiece::Start() {
  m_Poses.clear();
  for (RigidBody* body : Object().GetComponentsInChildren<RigidBody>(true)) {
    const Node& node = body->GetNode();
    // The id is kept, not the pointer, so a prop destroyed later shows up as a failed lookup
    // instead of a dangling pointer.
    m_Poses.push_back({body->Object().Id(), node.Position(), node.Rotation()});
  }
  Hold(holdUntilNear);
}

void SetPiece::Reset() {
  World& world = GetWorld();
  for (const StartPose& pose : m_Poses) {
    SceneObject* object = world.FindObject(pose.Object);  // a prop thrown out of the level is gone
    auto* body = object ? object->GetComponent<RigidBody>() : nullptr;
    if (!body) continue;
    body->SetPosition(pose.Position);
    body->SetRotation(pose.Rotation);
  }
  // Comes after the poses, so loose bodies have their velocities cleared in their final place.
  Hold(holdUntilNear);
}

void SetPiece::FixedUpdate() {
  if (!m_Triggered) return;
  m_Countdown -= Time::kFixedDeltaTime;
  // With a releaseDelay of 0 the bodies are let go on the first fixed step after the trigger. Hold
  // clears m_Triggered, so this happens once.
  if (m_Countdown <= 0) Hold(false);
}

void SetPiece::OnTriggerEnter(Collider& other) {
  // A second touch during the countdown does not restart it, and a piece that is already loose
  // ignores the vehicle.
  if (m_Released || m_Triggered || !other.Object().CompareTag("Player")) return;
  m_Triggered = true;
  m_Countdown = releaseDelay;
}

std::vector<RigidBody*> SetPiece::Bodies() const {
  std::vector<RigidBody*> bodies;
  World& world = GetWorld();
  for (const StartPose& pose : m_Poses)
    if (SceneObject* object = world.FindObject(pose.Object))
      if (auto* body = object->GetComponent<RigidBody>()) bodies.push_back(body);
  return bodies;
}

void SetPiece::Hold(bool held) {
  // Also cancels a countdown still running when Reset is called.
  m_Triggered = false;
  m_Released = !held;
  for (RigidBody* body : Bodies()) {
    body->SetIsKinematic(held);
    if (held) continue;
    // A held body is moved, never pushed: it starts from rest, whatever its placing looked like.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->WakeUp();
  }
}

}  // namespace crash
