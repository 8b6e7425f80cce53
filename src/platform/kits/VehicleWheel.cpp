/*
 * Answers questions about one wheel from the state the vehicle's simulation leaves in it; the
 * model and the ground object are held by id and looked up on each call.
 */
#include "platform/kits/VehicleWheel.h"

#include "platform/engine/World.h"
#include "platform/kits/WheelVehicle.h"

namespace crash {

SceneObject* VehicleWheel::Model() const { return m_Model ? GetWorld().FindObject(m_Model) : nullptr; }
void VehicleWheel::SetModel(SceneObject* model) { m_Model = model ? model->Id() : 0; }

SceneObject* VehicleWheel::GroundObject() const { return m_GroundObject ? GetWorld().FindObject(m_GroundObject) : nullptr; }

Vec3 VehicleWheel::Up() const { return GetNode().Up(); }

void VehicleWheel::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Node& node = GetNode();
  // An upright node at height 0.5 with 0.2 of spring length puts the hub at 0.3.
  position = node.Position() - node.Up() * m_SpringLength;
  // Applied right to left: the wheel rolls about its axle first, then steering turns the axle with
  // it.
  rotation = node.Rotation() * Quat::AngleAxis(SteerAngle, Vec3::Up()) * Quat::AngleAxis(m_RollAngle, Vec3::Right());
}

RigidBody* VehicleWheel::AttachedRigidBody() const { return m_Vehicle ? m_Vehicle->Body() : nullptr; }

void VehicleWheel::OnDestroy() {
  WheelVehicle* vehicle = m_Vehicle;
  // Cleared before the call, so this wheel no longer names a vehicle while RefreshWheels() runs.
  m_Vehicle = nullptr;
  if (vehicle) vehicle->RefreshWheels();
}

}  // namespace crash
