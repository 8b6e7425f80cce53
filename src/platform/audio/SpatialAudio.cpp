/*
 * Turns listener and source positions into a gain and a pan, with distance and direction computed
 * separately and then weighted by the blend.
 */
#include "platform/audio/SpatialAudio.h"

#include <cmath>

#include "platform/engine/World.h"

namespace crash {

float DistanceAttenuation(float distance, float maxDistance) {
  // The negated comparison also catches NaN.
  if (!(maxDistance > 0) || !std::isfinite(maxDistance)) return 1;
  return Clamp01(1 - distance / maxDistance);
}

float StereoPan(const ListenerPose& listener, Vec3 source) {
  // In the listener's frame, a source 3 m right and 4 m ahead is 5 m away and pans to 0.6.
  const Vec3 local = listener.Rotation.Inverse() * (source - listener.Position);
  const float distance = local.Length();
  if (distance < 1e-4f) return 0;
  return Clamp(local.x / distance, -1, 1);
}

SpatialMix ComputeSpatialMix(const ListenerPose& listener, Vec3 source, float spatialBlend,
                             float maxDistance) {
  const float blend = Clamp01(spatialBlend);
  if (blend <= 0) return {};
  const float attenuation = DistanceAttenuation(Distance(listener.Position, source), maxDistance);
  // With attenuation 0.25 and blend 0.5 the gain is 0.625.
  return {Lerp(1.0f, attenuation, blend), StereoPan(listener, source) * blend};
}

Vec3 FollowedPosition(ObjectId followed, Vec3 fallback) {
  if (followed == 0) return fallback;
  const World* world = World::CurrentOrNull();
  const SceneObject* object = world ? world->FindObject(followed) : nullptr;
  return object ? object->GetNode().Position() : fallback;
}

}  // namespace crash
