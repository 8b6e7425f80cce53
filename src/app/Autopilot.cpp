#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/Entity.h"
#include "flow/GameEntry.h"
#include "flow/SurvivalGame.h"
#include "levels/CheckPoint.h"
#include "levels/GearSlicer.h"
#include "levels/Level.h"
#include "levels/Mine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/kits/BicycleBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/MotorBike.h"

namespace crash {
namespace {

// Sideways room on the road, metres either side of the route line, and the clearance kept
// from a hazard's edge.
constexpr float kLaneLimit = 3.0f;
constexpr float kClearance = 0.9f;
constexpr float kLaneStep = 0.2f;
constexpr float kLaneSpeed = 2.5f;      // metres per second the chosen lane moves
// How far ahead hazards count, metres.
constexpr float kHazardWindow = 22.0f;
// How many route segments on a vehicle or a hazard is looked for, from the vehicle's.
constexpr std::size_t kFollowSegments = 6;
constexpr std::size_t kHazardSegments = 14;
// The motorbike's cruising speed, metres per second, and the bands its keys work in.
constexpr float kMotorCruise = 18.0f;
constexpr float kMotorForwardBand = 0.5f;
constexpr float kMotorBrakeBand = 3.0f;
constexpr float kMotorSideBand = 0.4f;
// The smoothed axis may stray this far from what the driver wants before a key moves it.
constexpr float kAxisBand = 0.08f;
// The bicycle counts as stuck below this speed for this long while pedalling.
constexpr float kStuckSpeed = 0.3f;
constexpr float kStuckSeconds = 4.0f;
// Game seconds between the progress lines in the log.
constexpr double kReportSeconds = 10;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

Autopilot::Autopilot(World& world) : m_World(world) {}

void Autopilot::SetOn(bool on) {
  m_On = on;
  if (!on) LetGo();
}

void Autopilot::Hold(const std::string& key, bool down) {
  const bool held = m_Held.count(key) > 0;
  if (held == down) return;
  Input& input = m_World.GetInput();
  if (down) {
    input.PressKey(key);
    m_Held.insert(key);
  } else {
    input.ReleaseKey(key);
    m_Held.erase(key);
  }
}

void Autopilot::LetGo() {
  const std::unordered_set<std::string> held = m_Held;
  for (const std::string& key : held) Hold(key, false);
}

void Autopilot::EarlyUpdate(float scaledDeltaSeconds, float /*unscaledDeltaSeconds*/) {
  Hold("R", false);  // a restart request lasts one frame
  if (!m_On || !GameEntry::IsReady() || scaledDeltaSeconds <= 0) return;
  if (!FollowCourse()) return LetGo();
  if (Entity* bike = SurvivalGame::Bike()) {
    if (auto* body = bike->GetComponent<BicycleBody>()) return RideBicycle(*body);
  }
  if (Entity* motor = SurvivalGame::MotorBike()) {
    auto* controller = motor->Object().GetComponentInChildren<MotorBike>();
    auto* body = motor->GetComponent<RigidBody>();
    if (controller && body) return RideMotorBike(*controller, *body);
  }
  LetGo();
}

// ---- the course ----

bool Autopilot::FollowCourse() {
  const Level* level = Level::Instance();
  if (!level || !level->Object().ActiveInHierarchy()) return false;
  if (m_Course.Of == level) return m_Course.Points.size() >= 2;
  m_Course = Course{};
  m_Course.Of = level;
  m_Lane = 0;
  if (const SceneObject* route = level->Object().FindChild("Route"))
    for (const SceneObject* point : route->Children()) m_Course.Points.push_back(point->GetNode().Position());
  if (m_Course.Points.size() < 2) {
    m_Course.Points.clear();
    for (const CheckPoint* point : level->points)
      if (point) m_Course.Points.push_back(point->GetNode().Position());
  }
  Log::Info("Autopilot: following level " + std::to_string(level->levelID) + " (" +
            std::to_string(m_Course.Points.size()) + " route points)");
  return m_Course.Points.size() >= 2;
}

Autopilot::Place Autopilot::Locate(Vec3 position, std::size_t& segment, std::size_t reach) const {
  const std::vector<Vec3>& p = m_Course.Points;
  const std::size_t last = p.size() - 2;
  const std::size_t from = segment > 0 ? segment - 1 : 0;
  const std::size_t to = std::min(last, segment + reach);
  float best = 1e30f;
  Place place;
  float along = 0;
  for (std::size_t i = 0; i < from; ++i) along += Distance(Flat(p[i]), Flat(p[i + 1]));
  for (std::size_t i = from; i <= to; ++i) {
    const Vec3 a = Flat(p[i]), b = Flat(p[i + 1]);
    const Vec3 ab = b - a;
    const float length = std::max(1e-3f, ab.Length());
    const Vec3 dir = ab / length;
    const float t = Clamp(Dot(Flat(position) - a, dir), 0.0f, length);
    const Vec3 nearest = a + dir * t;
    const float d = Distance(nearest, Flat(position));
    if (d < best) {
      best = d;
      segment = i;
      const Vec3 right{dir.z, 0, -dir.x};
      place = {along + t, Dot(Flat(position) - nearest, right)};
    }
    along += length;
  }
  return place;
}

Vec3 Autopilot::PointAt(float along) const {
  const std::vector<Vec3>& p = m_Course.Points;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const float length = Distance(Flat(p[i]), Flat(p[i + 1]));
    if (along <= length || i + 2 == p.size()) return Lerp(p[i], p[i + 1], Clamp01(along / std::max(1e-3f, length)));
    along -= length;
  }
  return p.back();
}

Vec3 Autopilot::RightAt(float along) const {
  const Vec3 dir = Flat(PointAt(along + 0.5f) - PointAt(along - 0.5f)).Normalized();
  return {dir.z, 0, -dir.x};
}

std::vector<Autopilot::Hazard> Autopilot::HazardsAhead(const Place& place) {
  std::vector<Hazard> hazards;
  const SceneObject& level = m_Course.Of->Object();
  auto add = [&](Vec3 centre, float halfWidth) {
    std::size_t segment = m_Course.Segment;
    const Place at = Locate(centre, segment, kHazardSegments);
    if (at.Along < place.Along - 1 || at.Along > place.Along + kHazardWindow) return;
    hazards.push_back({at.Along, at.Right, halfWidth});
  };
  for (const Mine* mine : level.GetComponentsInChildren<Mine>())
    add(mine->GetNode().Position(), 0.45f);
  for (const GearSlicer* blade : level.GetComponentsInChildren<GearSlicer>()) {
    const Collider* cut = blade->GetComponent<Collider>();
    if (!cut) continue;
    const Bounds b = cut->WorldBounds();
    const Vec3 right = RightAt(place.Along + 5);
    const Vec3 half = (b.Max - b.Min) * 0.5f;
    add(b.Center(), std::fabs(right.x) * half.x + std::fabs(right.z) * half.z);
  }
  return hazards;
}

float Autopilot::LaneAround(const Place& place) {
  const std::vector<Hazard> hazards = HazardsAhead(place);
  float bestLane = m_Lane, bestCost = 1e30f;
  for (float lane = -kLaneLimit; lane <= kLaneLimit + 1e-4f; lane += kLaneStep) {
    float cost = 0.3f * std::fabs(lane - m_Lane) + 0.15f * std::fabs(lane);
    for (const Hazard& h : hazards) {
      const float overlap = h.HalfWidth + kClearance - std::fabs(lane - h.Right);
      if (overlap > 0) cost += 10 * overlap * (1 + (kHazardWindow - (h.Along - place.Along)) / kHazardWindow);
    }
    if (cost < bestCost) {
      bestCost = cost;
      bestLane = lane;
    }
  }
  return bestLane;
}

Vec3 Autopilot::Aim(Vec3 position, float lookahead) {
  const Place place = Locate(position, m_Course.Segment, kFollowSegments);
  Report(place, position);
  const float wanted = LaneAround(place);
  const float step = kLaneSpeed * m_World.GetTime().DeltaTime();
  m_Lane += Clamp(wanted - m_Lane, -step, step);
  const float along = place.Along + lookahead;
  return PointAt(along) + RightAt(along) * m_Lane;
}

void Autopilot::Report(const Place& place, Vec3 position) {
  const double now = m_World.GetTime().GameTime();
  if (now < m_NextReport) return;
  m_NextReport = now + kReportSeconds;
  char line[160];
  std::snprintf(line, sizeof line, "Autopilot: %.0f m along the course, %.1f m right of it, at (%.1f, %.1f, %.1f)",
                place.Along, place.Right, position.x, position.y, position.z);
  Log::Info(line);
}

// ---- driving ----

void Autopilot::Steer(const char* axis, const char* lower, const char* higher, float wanted) {
  const float now = m_World.GetInput().GetAxis(axis);
  Hold(higher, now < wanted - kAxisBand);
  Hold(lower, now > wanted + kAxisBand);
}

void Autopilot::RideBicycle(BicycleBody& bike) {
  if (bike.IsCrashed() || !bike.HasRider()) return LetGo();
  const Node& node = bike.GetNode();
  const float speed = bike.Speed();
  const Vec3 position = node.Position();
  const Vec3 target = Aim(position, Clamp(3 + 0.8f * speed, 4.0f, 12.0f));
  const Vec3 local = node.InverseTransformDirection(Flat(target - position));
  const float bearing = std::atan2(local.x, local.z);
  const float reach = std::max(1.0f, std::hypot(local.x, local.z));
  const SceneObject* front = bike.FrontWheel();
  const SceneObject* rear = bike.RearWheel();
  const float wheelbase = front && rear ? Distance(front->GetNode().Position(), rear->GetNode().Position()) : 1.0f;
  // Pure pursuit: the steer angle that puts the bicycle on the arc through the aim point.
  const float steer = std::atan(2 * wheelbase * std::sin(bearing) / reach) * kRad2Deg;
  const float fade = Clamp01(std::fabs(speed) / std::max(0.1f, bike.SteerFadeSpeed));
  const float limit = Lerp(bike.MaxSteerAngle, bike.MinSteerAngle, fade);
  Steer("Horizontal", "A", "D", Clamp(steer / limit, -1.0f, 1.0f));
  const bool onCourse = std::fabs(bearing) < 45 * kDeg2Rad;
  Hold("W", onCourse);
  Hold("S", !onCourse && speed > 4);
  WatchForStuck(speed, m_World.GetTime().DeltaTime());
}

void Autopilot::WatchForStuck(float speed, float dt) {
  m_StuckSeconds = std::fabs(speed) < kStuckSpeed && m_Held.count("W") ? m_StuckSeconds + dt : 0.0f;
  if (m_StuckSeconds < kStuckSeconds) return;
  m_StuckSeconds = 0;
  Log::Info("Autopilot: the bicycle is stuck; asking for a restart");
  Hold("R", true);
}

void Autopilot::RideMotorBike(MotorBike& bike, RigidBody& body) {
  if (bike.isDead || !bike.ControlBall()) return LetGo();
  const Node& node = body.GetNode();
  const Vec3 velocity = body.Velocity();
  const Vec3 position = node.Position();
  const Vec3 forward = Flat(node.Forward()).Normalized();
  const Vec3 right{forward.z, 0, -forward.x};
  const float speed = Flat(velocity).Length();
  const Vec3 target = Aim(position, 6 + 0.5f * speed);
  const Vec3 wanted = Flat(target - position).Normalized() * kMotorCruise;
  const float ahead = Dot(velocity, forward), aheadWanted = Dot(wanted, forward);
  const float side = Dot(velocity, right), sideWanted = Dot(wanted, right);
  Hold("W", ahead < aheadWanted - kMotorForwardBand);
  Hold("S", ahead > aheadWanted + kMotorBrakeBand);
  Hold("D", side < sideWanted - kMotorSideBand);
  Hold("A", side > sideWanted + kMotorSideBand);
}

}  // namespace crash
