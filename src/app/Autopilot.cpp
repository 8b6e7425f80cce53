#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "data/Entity.h"
#include "flow/GameEntry.h"
#include "flow/SurvivalGame.h"
#include "levels/Bullet.h"
#include "levels/Cannon.h"
#include "levels/CheckPoint.h"
#include "levels/GearSlicer.h"
#include "levels/Hinge.h"
#include "levels/Level.h"
#include "levels/Mine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/kits/BicycleBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/widgets/WidgetRect.h"
#include "vehicles/CarController.h"
#include "vehicles/ChairController.h"
#include "vehicles/ChairRocket.h"
#include "vehicles/MotorBike.h"

namespace crash {
namespace {

// Sideways room on the road, metres either side of the route line, and the clearance kept
// from a hazard's edge.
constexpr float kLaneLimit = 3.0f;
// The lane planner's look ahead (metres, a row a metre) and the weights of its path's costs:
// touching a hazard, passing closer than the vehicle's clearance (per metre short), moving over (per metre),
// keeping off the middle (per metre, each row).
constexpr float kPlanAhead = 28.0f;
constexpr float kHitCost = 1000.0f;
constexpr float kCloseCost = 40.0f;
constexpr float kMoveCost = 0.6f;
constexpr float kMiddleCost = 0.05f;
// Below this speed (m/s) a vehicle is planned for as if it did this speed.
constexpr float kSlowest = 3.0f;
// The motorbike steers for where its lane will be this many seconds on.
constexpr float kMotorSteerSeconds = 0.5f;
// A mine is its trigger: a thin upright capsule.
constexpr float kMineHalfWidth = Level::kMineTriggerRadius + 0.05f;
constexpr float kLaneStep = 0.2f;
// A cannon ball, metres either side of where it will be (it is small, but where it will be is a
// guess).
constexpr float kBallHalfWidth = 0.8f;
// A swinging weight: how far from the vertical it swings (degrees, as the level tool lets it go),
// half its size (metres), and how far below its pivot a body must hang to be one.
constexpr float kSwingDegrees = 38.0f;
constexpr float kSwingWeightHalf = 0.8f;
constexpr float kHangingDrop = 1.0f;
// What can be hit of each vehicle (half its width and length, metres), how fast it moves over
// across the road (metres per second) and the room it keeps from a hazard's edge (metres).
// The half length is longer than the body: each holds its line a little before and after a
// hazard, as its steering lags behind the plan.
constexpr Autopilot::Build kBicycleBuild{0.15f, 2.0f, 2.0f, 0.8f, 0};
constexpr Autopilot::Build kMotorBikeBuild{0.35f, 2.0f, 3.2f, 0.8f, 0};
constexpr Autopilot::Build kCarBuild{1.1f, 3.0f, 2.5f, 1.2f, 0.03f};
constexpr Autopilot::Build kChairBuild{0.45f, 2.0f, 3.0f, 1.2f, 0.03f};
// How far ahead hazards count, metres.
constexpr float kHazardWindow = 30.0f;
// Hazards just passed still count this far behind the vehicle's middle, metres.
constexpr float kPlanBehind = 2.0f;
// How many route segments on a vehicle or a hazard is looked for, from the vehicle's.
constexpr std::size_t kFollowSegments = 6;
constexpr std::size_t kHazardSegments = 14;
// Speeds, metres per second: the motorbike's cruise, and what both slow to where hazards stand
// ahead or the course bends; a bend is a turn of more than kBendDegrees within kBendAhead.
constexpr float kMotorCruise = 18.0f;
constexpr float kMotorCareful = 11.0f;
constexpr float kBikeCareful = 7.0f;
constexpr float kBendDegrees = 12.0f;
constexpr float kBendAhead = 25.0f;
constexpr float kCarefulAhead = 16.0f;
// Where this many hazards stand within kCarefulAhead (a minefield), slower still.
constexpr int kCrowded = 4;
constexpr float kMotorCrowded = 6.0f;
constexpr float kBikeCrowded = 5.5f;
// The car's speeds, metres per second, and how hard its throttle answers a speed short of the
// wanted one (stick per m/s).
constexpr float kCarCruise = 12.0f;
constexpr float kCarCareful = 6.0f;
constexpr float kCarCrowded = 5.0f;
constexpr float kCarThrottleGain = 0.5f;
// A jump: where the ground ahead, between kGapFrom and kGapTo metres on, lies kGapDepth metres
// or more below the ground under the car, it drives at kCarJump.
constexpr float kCarJump = 10.0f;
constexpr float kCarUnderFire = 13.0f;
constexpr float kGapFrom = 4.0f;
constexpr float kGapTo = 16.0f;
constexpr float kGapDepth = 1.5f;
// Metres between the car's axles, and how hard it steers for the lane under its front axle.
constexpr float kCarWheelbase = 2.2f;
constexpr float kCarLaneGain = 5.0f;
// Seconds the car holds the speed-up button for when it is stuck.
constexpr float kCarBoostSeconds = 2.0f;
// The car steers for where its lane will be this many seconds on.
constexpr float kCarSteerSeconds = 0.35f;
// The chair's speeds in flight, metres per second; the height over the ground (metres) above
// which it lands to take off lower down; the seconds on at which it steers for its lane; how
// much roll (a share of the full tilt) it asks for per m/s of side speed short, and the band.
constexpr float kChairCruise = 15.0f;
constexpr float kChairCareful = 8.0f;
constexpr float kChairCrowded = 7.0f;
constexpr float kChairHighest = 2.8f;
// How far before a check point (metres along the course) it comes down to the point's height,
// and how far over the ground it must be for a landing to be worth it.
constexpr float kChairLandingRun = 30.0f;
constexpr float kChairLastLanding = 10.0f;
constexpr float kChairLandable = 0.5f;
// Ground this far below the target point's height, under the chair or where it will be in
// kChairLandingLook seconds, is the land beside the road, not the road: no landing there.
constexpr float kChairLandingDrop = 1.0f;
constexpr float kChairLandingLook = 0.6f;
// Slower than this (metres per second over the ground) it has only just taken off: it flies on
// before it comes down again, or it would hop on the spot.
constexpr float kChairLandingSpeed = 4.0f;
constexpr float kChairSteerSeconds = 0.8f;
constexpr float kChairRollGain = 0.4f;
constexpr float kChairRollBand = 0.2f;
// How fast the motorbike crosses the road towards its lane: metres per second per metre off it,
// and at most.
constexpr float kMotorLaneGain = 2.5f;
constexpr float kMotorAcross = 7.0f;
// The bands the motorbike's keys work in.
constexpr float kMotorForwardBand = 0.5f;
constexpr float kMotorBrakeBand = 3.0f;
constexpr float kMotorSideBand = 0.4f;
// The smoothed axis may stray this far from what the driver wants before a key moves it.
constexpr float kAxisBand = 0.08f;
// The car's small steer angles at speed need a finer hand.
constexpr float kCarAxisBand = 0.02f;
// The bicycle counts as stuck when it has not got this far on along the course for this long.
constexpr float kStuckProgress = 2.0f;
constexpr float kStuckSeconds = 8.0f;
// Beyond this bearing (degrees) of its aim the bicycle turns round, at this speed.
constexpr float kTurnAroundBearing = 70.0f;
constexpr float kTurnAroundSpeed = 2.5f;
// Game seconds between the progress lines in the log.
constexpr double kReportSeconds = 10;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

Autopilot::Autopilot(World& world) : m_World(world), m_Hands(world) {}

void Autopilot::SetOn(bool on, AutopilotHands hands) {
  if (!on || hands != m_Playing) {
    LetGo();
    m_Hands.LetGo();
    m_PadHands.LetGo();
  }
  m_On = on;
  m_Playing = on ? hands : AutopilotHands::Keys;
}

void Autopilot::Hold(const std::string& key, bool down) {
  const bool held = m_Held.count(key) > 0;
  if (held == down) return;
  Input& input = m_World.GetInput();
  if (down) {
    if (m_Playing == AutopilotHands::Keys) input.PressGameKey(key);
    m_Held.insert(key);
  } else {
    if (m_Playing == AutopilotHands::Keys) input.ReleaseGameKey(key);
    m_Held.erase(key);
  }
}

float Autopilot::Axis(const char* axis) const {
  return m_Playing == AutopilotHands::Touch ? m_Hands.Axis(axis) : m_World.GetInput().GetAxis(axis);
}

void Autopilot::LetGo() {
  const std::unordered_set<std::string> held = m_Held;
  for (const std::string& key : held) Hold(key, false);
  HoldSpeedUp(false);
}

void Autopilot::EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) {
  Drive(scaledDeltaSeconds);
  if (m_Playing == AutopilotHands::Pad) return m_PadHands.Apply(m_Held);
  if (m_Playing != AutopilotHands::Touch) return;
  if (m_On && Vehicle()) {
    m_Hands.Apply(m_Held, unscaledDeltaSeconds);
  } else {
    m_Hands.LetGo();
  }
}

void Autopilot::Drive(float scaledDeltaSeconds) {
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
  if (Entity* car = SurvivalGame::car()) {
    auto* controller = car->GetComponent<CarController>();
    auto* body = car->GetComponent<RigidBody>();
    if (controller && body) return DriveCar(*controller, *body);
  }
  if (Entity* chair = SurvivalGame::Chair()) {
    auto* controller = chair->GetComponent<ChairController>();
    auto* body = chair->GetComponent<RigidBody>();
    if (controller && body) return FlyChair(*controller, *body);
  }
  LetGo();
}

SceneObject* Autopilot::Vehicle() const {
  for (Entity* vehicle : {SurvivalGame::Bike(), SurvivalGame::MotorBike(), SurvivalGame::car(), SurvivalGame::Chair()})
    if (vehicle) return &vehicle->Object();
  return nullptr;
}

void Autopilot::ReportHit() {
  SceneObject* vehicle = Vehicle();
  const Level* level = Level::Instance();
  if (!vehicle || !level) return;
  const Vec3 at = vehicle->GetNode().Position();
  std::string nearest = "nothing";
  float best = 1e30f;
  auto consider = [&](const Component& hazard) {
    const float d = Distance(hazard.GetNode().Position(), at);
    if (d < best) {
      best = d;
      nearest = hazard.Object().Path();
    }
  };
  for (const Mine* mine : level->Object().GetComponentsInChildren<Mine>()) consider(*mine);
  for (const GearSlicer* blade : level->Object().GetComponentsInChildren<GearSlicer>()) consider(*blade);
  std::size_t segment = m_Course.Segment;
  const Place place = m_Course.Points.size() >= 2 ? Locate(at, segment, kFollowSegments) : Place{};
  char line[160];
  std::snprintf(line, sizeof line,
                "Autopilot: hit at (%.1f, %.1f, %.1f), %.1f m along the course and %.2f m right of it, in lane %.2f; "
                "nearest hazard %.1f m away: ",
                at.x, at.y, at.z, place.Along, place.Right, m_Lane, best);
  Log::Info(line + nearest);
}

// ---- the course ----

bool Autopilot::FollowCourse() {
  const Level* level = Level::Instance();
  if (!level || !level->Object().ActiveInHierarchy()) return false;
  if (m_Course.Of == level) return m_Course.Points.size() >= 2;
  m_Course = Course{};
  m_Course.Of = level;
  m_Lane = 0;
  m_StuckAlong = 0;
  m_StuckSeconds = 0;
  m_BoostUntil = 0;
  if (const SceneObject* route = level->Object().FindChild("Route"))
    for (const SceneObject* point : route->Children()) m_Course.Points.push_back(point->GetNode().Position());
  if (m_Course.Points.size() < 2) {
    m_Course.Points.clear();
    for (const CheckPoint* point : level->points)
      if (point) m_Course.Points.push_back(point->GetNode().Position());
  }
  m_Course.Mines.Find(level->Object());
  m_Course.Blades.Find(level->Object());
  m_Course.Cannons.Find(level->Object());
  m_Course.Hinges.Find(level->Object());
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

std::vector<Autopilot::Hazard> Autopilot::HazardsAhead(const Place& place, float speed) {
  std::vector<Hazard> hazards;
  auto add = [&](Vec3 centre, Vec3 half) {
    std::size_t segment = m_Course.Segment;
    const Place at = Locate(centre, segment, kHazardSegments);
    if (at.Along < place.Along - kPlanBehind || at.Along > place.Along + kHazardWindow) return;
    // The hazard's extent across and along the course where it stands.
    const Vec3 right = RightAt(at.Along);
    const float across = std::fabs(right.x) * half.x + std::fabs(right.z) * half.z;
    const float along = std::fabs(right.z) * half.x + std::fabs(right.x) * half.z;
    hazards.push_back({at.Along, at.Right, across, along});
  };
  m_Course.Mines.ForEachActive(m_World, [&](const Mine& mine) {
    add(mine.GetNode().Position(), {kMineHalfWidth, 0, kMineHalfWidth});
  });
  m_Course.Blades.ForEachActive(m_World, [&](const GearSlicer& blade) {
    const Collider* cut = blade.GetComponent<Collider>();
    if (!cut) return;
    const Bounds b = cut->WorldBounds();
    add(b.Center(), (b.Max - b.Min) * 0.5f);
  });
  // A weight hanging from a hinge sweeps the road either side of its pivot, as far as it swings.
  m_Course.Hinges.ForEachActive(m_World, [&](const Hinge& hinge) {
    const RigidBody* body = hinge.GetComponent<RigidBody>();
    if (!body) return;
    const Vec3 pivot = hinge.GetNode().TransformPoint(hinge.pivot);
    const float arm = Distance(pivot, body->WorldCenterOfMass());
    if (pivot.y - body->WorldCenterOfMass().y < kHangingDrop) return;  // a seesaw's plank lies level
    const float reach = arm * std::sin(kSwingDegrees * kDeg2Rad) + kSwingWeightHalf;
    add({pivot.x, body->WorldCenterOfMass().y, pivot.z}, {reach, 0, reach});
  });
  // A cannon ball counts where it will be when the vehicle gets level with it.
  // Balls come and go, so they are looked up by type (nothing derives from Bullet), as a search
  // of the loaded scenes would find them.
  m_World.ForEachOfExactType<Bullet>([&](const Bullet& ball) {
    const SceneObject& object = ball.Object();
    if (ball.IsDestroyed() || !object.ActiveInHierarchy() || object.GetScene().IsUnloading()) return;
    const RigidBody* body = ball.GetComponent<RigidBody>();
    if (!body) return;
    std::size_t segment = m_Course.Segment;
    const Vec3 now = ball.GetNode().Position();
    const float seconds = (Locate(now, segment, kHazardSegments).Along - place.Along) / std::max(speed, kSlowest);
    if (seconds < 0) return;
    add(now + body->Velocity() * seconds, {kBallHalfWidth, 0, kBallHalfWidth});
  });
  return hazards;
}

std::vector<float> Autopilot::PlanLanes(const Place& place, const std::vector<Hazard>& hazards, const Build& build,
                                        float shiftPerMetre) const {
  // The road ahead as a grid: a row a metre, a column a lane. The cheapest way through it from
  // where the vehicle is, moving over at most `shiftPerMetre` a row, keeps clear of the hazards
  // and close to the middle.
  constexpr int kLanes = static_cast<int>(2 * kLaneLimit / kLaneStep + 0.5f) + 1;
  constexpr int kRows = static_cast<int>(kPlanAhead) + 1;
  auto lateral = [](int lane) { return -kLaneLimit + lane * kLaneStep; };
  const int reach = std::max(1, static_cast<int>(std::ceil(shiftPerMetre / kLaneStep)));
  std::vector<std::array<float, kLanes>> cost(kRows);
  std::vector<std::array<int, kLanes>> from(kRows);
  const int start = static_cast<int>(std::lround((Clamp(place.Right, -kLaneLimit, kLaneLimit) + kLaneLimit) / kLaneStep));
  for (int row = 0; row < kRows; ++row) {
    for (int lane = 0; lane < kLanes; ++lane) {
      float danger = 0;
      for (const Hazard& h : hazards) {
        if (std::fabs(h.Along - (place.Along + row)) > build.HalfLength + h.HalfLength) continue;
        const float gap = std::fabs(lateral(lane) - h.Right) - h.HalfWidth - build.HalfWidth;
        if (gap < 0) danger += kHitCost;
        else if (gap < build.Clearance) danger += kCloseCost * (build.Clearance - gap);
      }
      const float middle = kMiddleCost * std::fabs(lateral(lane)) + build.Keep * std::fabs(lateral(lane) - m_Lane);
      if (row == 0) {
        cost[0][lane] = lane == start ? 0 : 1e30f;
        continue;
      }
      float best = 1e30f;
      int bestFrom = lane;
      for (int k = std::max(0, lane - reach); k <= std::min(kLanes - 1, lane + reach); ++k) {
        const float c = cost[row - 1][k] + kMoveCost * std::abs(k - lane) * kLaneStep;
        if (c < best) {
          best = c;
          bestFrom = k;
        }
      }
      cost[row][lane] = best + danger + middle;
      from[row][lane] = bestFrom;
    }
  }
  int lane = static_cast<int>(std::min_element(cost.back().begin(), cost.back().end()) - cost.back().begin());
  std::vector<float> path(kRows);
  for (int row = kRows - 1; row >= 0; --row) {
    path[row] = lateral(lane);
    if (row > 0) lane = from[row][lane];
  }
  return path;
}

Autopilot::Plan Autopilot::Aim(Vec3 position, float lookahead, const Build& build, float speed, float steerAhead) {
  const Place place = Locate(position, m_Course.Segment, kFollowSegments);
  Report(place, position);
  const std::vector<Hazard> hazards = HazardsAhead(place, speed);
  const std::vector<float> path = PlanLanes(place, hazards, build, build.SideSpeed / std::max(speed, kSlowest));
  auto laneAt = [&](float ahead) { return path[static_cast<std::size_t>(Clamp(std::round(ahead), 0.0f, static_cast<float>(path.size() - 1)))]; };
  m_Lane = laneAt(lookahead);
  const float along = place.Along + lookahead;
  Plan plan;
  plan.Target = PointAt(along) + RightAt(along) * m_Lane;
  plan.Right = RightAt(place.Along + 1);
  plan.Ahead = Vec3{-plan.Right.z, 0, plan.Right.x};
  plan.OffLane = laneAt(steerAhead) - place.Right;
  plan.Along = place.Along;
  int near = 0;
  for (const Hazard& h : hazards) near += h.Along - place.Along < kCarefulAhead && h.Along > place.Along;
  plan.Careful = near > 0;
  plan.Crowded = near >= kCrowded;
  const Vec3 now = RightAt(place.Along), later = RightAt(place.Along + kBendAhead);
  plan.Careful |= std::acos(Clamp(Dot(now, later), -1.0f, 1.0f)) * kRad2Deg > kBendDegrees;
  return plan;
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

void Autopilot::Steer(const char* axis, const char* lower, const char* higher, float wanted, float band) {
  const float now = Axis(axis);
  Hold(higher, now < wanted - band);
  Hold(lower, now > wanted + band);
}

void Autopilot::RideBicycle(BicycleBody& bike) {
  if (bike.IsCrashed() || !bike.HasRider()) return LetGo();
  const Node& node = bike.GetNode();
  const float speed = bike.Speed();
  const Vec3 position = node.Position();
  const Plan plan = Aim(position, Clamp(2.5f + 0.45f * speed, 3.5f, 8.0f), kBicycleBuild, speed, 0);
  const Vec3 target = plan.Target;
  const Vec3 local = node.InverseTransformDirection(Flat(target - position));
  const float bearing = std::atan2(local.x, local.z);
  const float reach = std::max(1.0f, std::hypot(local.x, local.z));
  const SceneObject* front = bike.FrontWheel();
  const SceneObject* rear = bike.RearWheel();
  const float wheelbase = front && rear ? Distance(front->GetNode().Position(), rear->GetNode().Position()) : 1.0f;
  // Pure pursuit: the steer angle that puts the bicycle on the arc through the aim point.
  const float steer = std::atan(2 * wheelbase * std::sin(bearing) / reach) * kRad2Deg;
  const float limit = bike.SteerLimit(std::fabs(speed));
  const bool facingAway = std::fabs(bearing) > kTurnAroundBearing * kDeg2Rad;
  // Facing away from the course (turned round by a fall or a stunt): full lock and slowly round.
  Steer("Horizontal", "A", "D", facingAway ? (bearing > 0 ? 1.0f : -1.0f) : Clamp(steer / limit, -1.0f, 1.0f), kAxisBand);
  const float cruise = facingAway      ? kTurnAroundSpeed
                       : plan.Crowded  ? kBikeCrowded
                       : plan.Careful  ? kBikeCareful
                                       : bike.MaxSpeed;
  Hold("W", speed < cruise);
  Hold("S", speed > cruise + 2);
  if (!Stuck(plan.Along, m_World.GetTime().DeltaTime())) return;
  Log::Info("Autopilot: the bicycle is stuck; asking for a restart");
  Hold("R", true);
}

bool Autopilot::Stuck(float along, float dt) {
  m_StuckSeconds += dt;
  if (along > m_StuckAlong + kStuckProgress) {
    m_StuckAlong = along;
    m_StuckSeconds = 0;
  }
  if (m_StuckSeconds < kStuckSeconds) return false;
  m_StuckSeconds = 0;
  m_StuckAlong = along;
  return true;
}

void Autopilot::RideMotorBike(MotorBike& bike, RigidBody& body) {
  if (bike.isDead || !bike.ControlBall()) return LetGo();
  const Node& node = body.GetNode();
  const Vec3 velocity = body.Velocity();
  const Vec3 position = node.Position();
  const Vec3 forward = Flat(node.Forward()).Normalized();
  const Vec3 right{forward.z, 0, -forward.x};
  const float speed = Flat(velocity).Length();
  const Plan plan = Aim(position, 4 + 0.35f * speed, kMotorBikeBuild, speed, kMotorSteerSeconds * speed);
  // Along the course at the cruising speed, and across it towards the lane, faster the farther off.
  const float across = Clamp(kMotorLaneGain * plan.OffLane, -kMotorAcross, kMotorAcross);
  const float cruise = plan.Crowded ? kMotorCrowded : plan.Careful ? kMotorCareful : kMotorCruise;
  const Vec3 wanted = plan.Ahead * cruise + plan.Right * across;
  const float ahead = Dot(velocity, forward), aheadWanted = Dot(wanted, forward);
  const float side = Dot(velocity, right), sideWanted = Dot(wanted, right);
  Hold("W", ahead < aheadWanted - kMotorForwardBand);
  Hold("S", ahead > aheadWanted + kMotorBrakeBand);
  Hold("D", side < sideWanted - kMotorSideBand);
  Hold("A", side > sideWanted + kMotorSideBand);
}

void Autopilot::DriveCar(CarController& car, RigidBody& body) {
  if (car.cannotControl) return LetGo();
  const Node& node = body.GetNode();
  const Vec3 position = node.Position();
  const float speed = Dot(body.Velocity(), node.Forward());
  const double now = m_World.GetTime().GameTime();
  // Caught on an edge (or a kerb) it holds the speed-up button for a moment: the free rear
  // wheels push too.
  HoldSpeedUp(now < m_BoostUntil);
  const Plan plan = Aim(position, Clamp(3.0f + 0.2f * speed, 4.0f, 7.0f), kCarBuild, speed,
                        Clamp(kCarSteerSeconds * std::fabs(speed), 2.0f, 6.0f));
  const Vec3 local = node.InverseTransformDirection(Flat(plan.Target - position));
  const float bearing = std::atan2(local.x, local.z);
  const float reach = std::max(1.0f, std::hypot(local.x, local.z));
  // Pure pursuit over the car's wheelbase, and the lane at the front axle pulled in on top (a
  // wide car must be on its lane where the hazard is, not only further on).
  const float pursuit = std::atan(2 * kCarWheelbase * std::sin(bearing) / reach);
  const float pull = std::atan(kCarLaneGain * plan.OffLane / (std::fabs(speed) + 2));
  const float steer = (pursuit + pull) * kRad2Deg;
  const float t = Clamp01(std::fabs(speed) / CarController::kMinSteeringSpeed);
  const float limit = car.maxSteeringAngle + (car.minSteeringAngle - car.maxSteeringAngle) * t;
  Steer("Horizontal", "A", "D", Clamp(steer / limit, -1.0f, 1.0f), kCarAxisBand);
  // A gap in the road ahead is a jump: it takes speed, hazards or not. A cannon fires at the
  // rider a while after it has come into its range, and its ball, aimed at the rider, meets
  // the car's body: the car hurries through.
  const float cruise = GapAhead(position, plan.Ahead, body) ? kCarJump
                       : InCannonRange(position)           ? kCarUnderFire
                       : plan.Crowded                      ? kCarCrowded
                       : plan.Careful                      ? kCarCareful
                                                           : kCarCruise;
  Steer("Vertical", "S", "W", Clamp((cruise - speed) * kCarThrottleGain, -1.0f, 1.0f), kAxisBand);
  if (!Stuck(plan.Along, m_World.GetTime().DeltaTime())) return;
  Log::Info("Autopilot: the car is stuck; holding the speed-up button");
  m_BoostUntil = now + kCarBoostSeconds;
}

void Autopilot::HoldSpeedUp(bool down) {
  if (down == m_BoostHeld) return;
  if (m_Playing == AutopilotHands::Touch) {
    m_BoostHeld = m_Hands.HoldSpeedUp(down) && down;
    return;
  }
  if (m_Playing == AutopilotHands::Pad) {
    m_PadHands.HoldSpeedUp(down);
    m_BoostHeld = down;
    return;
  }
  Input& input = m_World.GetInput();
  if (!down) {
    input.ReleasePointer(0);
    m_BoostHeld = false;
    return;
  }
  SceneObject* form = m_World.Find("GameForm(Clone)");
  SceneObject* button = form ? form->FindChild("CarControl/SpeedUp") : nullptr;
  WidgetRect* rect = button ? button->GetComponent<WidgetRect>() : nullptr;
  if (!rect) return;
  input.MovePointer(rect->ScreenCenter());
  input.PressPointer(0);
  m_BoostHeld = true;
}

void Autopilot::FlyChair(ChairController& chair, RigidBody& body) {
  if (chair.IsAttack()) return LetGo();
  // On the ground the fire is out and gravity holds it: take off (Space presses the form's fly
  // button); the climb that follows steers like the flight.
  if (body.UseGravity()) {
    const bool pressed = m_Held.count("Space") > 0;
    LetGo();
    Hold("Space", !pressed);  // a press a frame: let go in between
    return;
  }
  const Node& node = body.GetNode();
  const Vec3 velocity = Flat(body.Velocity());
  const Vec3 forward = Flat(node.Forward()).Normalized();
  const Vec3 right{forward.z, 0, -forward.x};
  const float speed = velocity.Length();
  const Plan plan = Aim(node.Position(), 4 + 0.35f * speed, kChairBuild, speed, kChairSteerSeconds * speed);
  // Check points open one after the other, each to be passed through (they reach 4 m up), and
  // the chair keeps the height it took off at: high above the next one, it lands short of it to
  // take off again lower down; among hazards as late as it can (it does not steer until it flies
  // again).
  if (chair.IsFly && HighBeforeTarget(node.Position(), body, plan.Careful ? kChairLastLanding : kChairLandingRun)) {
    Hold("Space", !m_Held.count("Space"));
    return;
  }
  Hold("Space", false);
  const float across = Clamp(kMotorLaneGain * plan.OffLane, -kMotorAcross, kMotorAcross);
  const float cruise = plan.Crowded ? kChairCrowded : plan.Careful ? kChairCareful : kChairCruise;
  const Vec3 wanted = plan.Ahead * cruise + plan.Right * across;
  const float ahead = Dot(velocity, forward), aheadWanted = Dot(wanted, forward);
  const float side = Dot(velocity, right), sideWanted = Dot(wanted, right);
  // The rockets answer the tilt, and the tilt the stick, late: roll for the side speed wanted
  // (the form levels a chair whose stick is let go) and pitch only while no roll is needed.
  const ChairRocket* rocket = chair.GetComponent<ChairRocket>();
  const float roll = rocket ? rocket->Tilt().x : 0;
  const float rollWanted = Clamp(kChairRollGain * (sideWanted - side), -1.0f, 1.0f);
  const bool rollRight = rollWanted > roll + kChairRollBand || (rollWanted > kChairRollBand && roll < rollWanted);
  const bool rollLeft = rollWanted < roll - kChairRollBand || (rollWanted < -kChairRollBand && roll > rollWanted);
  Hold("D", rollRight);
  Hold("A", rollLeft && !rollRight);
  const bool rolling = std::fabs(rollWanted) > kChairRollBand;
  Hold("W", !rolling && ahead < aheadWanted - kMotorForwardBand);
  Hold("S", !rolling && ahead > aheadWanted + kMotorBrakeBand);
}

bool Autopilot::HighBeforeTarget(Vec3 position, const RigidBody& body, float within) {
  const Level* level = m_Course.Of;
  const CheckPoint* target = level ? level->GetTargetPoint() : nullptr;
  if (!target) return false;
  const Vec3 at = target->GetNode().Position();
  std::size_t segment = m_Course.Segment;
  const float ahead = Locate(at, segment, kHazardSegments).Along - Locate(position, segment, kFollowSegments).Along;
  if (ahead < 0 || ahead > within || position.y < at.y + kChairHighest) return false;
  if (Flat(body.Velocity()).Length() < kChairLandingSpeed) return false;
  const Vec3 soon = position + Flat(body.Velocity()) * kChairLandingLook;
  const float below = HeightOverGround(position, body);
  const bool overRoad = position.y - below > at.y - kChairLandingDrop &&
                        soon.y - HeightOverGround(soon, body) > at.y - kChairLandingDrop;
  return below > kChairLandable && overRoad;
}

bool Autopilot::InCannonRange(Vec3 position) const {
  bool inRange = false;
  m_Course.Cannons.ForEachActive(m_World, [&](const Cannon& cannon) {
    const Collider* range = cannon.GetComponent<Collider>();
    inRange = inRange || (range && range->WorldBounds().Contains(position));
  });
  return inRange;
}

bool Autopilot::GapAhead(Vec3 position, Vec3 ahead, const RigidBody& body) const {
  const Vec3 up{0, kGapDepth, 0};
  const float here = HeightOverGround(position + up, body);
  for (float metres = kGapFrom; metres <= kGapTo; metres += 2)
    if (HeightOverGround(position + ahead * metres + up, body) > here + kGapDepth) return true;
  return false;
}

float Autopilot::HeightOverGround(Vec3 position, const RigidBody& body) const {
  PhysicsWorld* physics = m_World.GetService<PhysicsWorld>();
  if (!physics) return 0;
  const auto hit = physics->RaycastIgnoringTriggers(position, position - Vec3{0, 50, 0}, &body);
  // Only the ground ends a landing (a chair set down on anything else would never fly again).
  if (hit && !hit->HitCollider->Object().CompareTag("Ground")) return 0;
  return hit ? hit->Distance : 50;
}

}  // namespace crash
