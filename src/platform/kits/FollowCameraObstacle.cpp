/*
 * Finds where a segment first enters one of the enabled camera-only boxes. Obstacles of all worlds
 * share one list of raw pointers, which OnEnable fills and OnDisable and the destructor empty, so
 * FirstHit filters by world.
 */
#include "platform/kits/FollowCameraObstacle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/World.h"

namespace crash {
namespace {

std::vector<const FollowCameraObstacle*>& EnabledObstacles() {
  static std::vector<const FollowCameraObstacle*> obstacles;
  return obstacles;
}

float Axis(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

}  // namespace

// Erasing again after OnDisable does nothing; without it an object destroyed while enabled would
// leave a dangling pointer.
FollowCameraObstacle::~FollowCameraObstacle() { std::erase(EnabledObstacles(), this); }

void FollowCameraObstacle::OnEnable() { EnabledObstacles().push_back(this); }

void FollowCameraObstacle::OnDisable() { std::erase(EnabledObstacles(), this); }

std::optional<float> FollowCameraObstacle::FirstHit(const World& world, Vec3 from, Vec3 to) {
  std::optional<float> first;
  for (const FollowCameraObstacle* obstacle : EnabledObstacles()) {
    if (&obstacle->GetWorld() != &world) continue;
    const auto hit = obstacle->Hit(from, to);
    if (hit && (!first || *hit < *first)) first = hit;
  }
  return first;
}

// The segment, taken into the box's space, clipped against its three slabs.
std::optional<float> FollowCameraObstacle::Hit(Vec3 from, Vec3 to) const {
  // Subtracting Center makes the box symmetric about zero. Fractions along the segment are the
  // same in local and world space, so the result needs no conversion back.
  const Vec3 a = GetNode().InverseTransformPoint(from) - Center;
  const Vec3 b = GetNode().InverseTransformPoint(to) - Center;
  const Vec3 d = b - a;
  float enter = 0, leave = 1;
  bool startsInside = true;
  for (int i = 0; i < 3; ++i) {
    const float half = std::abs(Axis(Size, i)) * 0.5f;
    const float start = Axis(a, i), step = Axis(d, i);
    if (std::abs(start) > half) startsInside = false;
    // Parallel to this slab: the segment is either outside it for its whole length or not limited
    // by it, and dividing by step is avoided.
    if (std::abs(step) < 1e-9f) {
      if (std::abs(start) > half) return std::nullopt;
      continue;
    }
    // With half 1, start -3 and step 8 the slab spans 0.25 to 0.5 of the segment.
    float t0 = (-half - start) / step, t1 = (half - start) / step;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  if (startsInside) return std::nullopt;
  return enter;
}

}  // namespace crash
