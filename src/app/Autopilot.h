#pragma once
// The autopilot (--autopilot, and the input scripts' "autopilot on|off"): a driver that rides
// the current vehicle along the current level's course towards its target point, using only
// what a player uses, the keyboard:
//   bicycle    W pedals (S brakes) and A / D steer, through the bicycle's keyboard controls;
//              R asks for a restart when the bicycle has stood stuck for a while
//   motorbike  W / S / A / D move the in-game form's motorbike stick ball (the stick follows the
//              keys while no finger holds it), which pushes the motorbike
//   car        W / S (throttle, reverse) and A / D (steering) move the car's stick the same way;
//              stuck for a while, it holds the speed-up button (the pointer) for a moment
//   chair      Space takes off whenever it stands on the ground (the form's fly button); in the
//              air W / S pitch and A / D roll it through the chair's stick, and the rockets push
//              the way it tilts
// It follows the course's route line (the level's "Route" points; straight at the target point
// without them), looks ahead along it, and shifts sideways on the road to pass the live mines,
// gears and blades it sees ahead, the cannon balls where they will be, and the whole width a
// swinging weight sweeps.
//
// By touch (SetOn(true, AutopilotHands::Touch)) the same keys are played on the screen instead by
// AutopilotTouchHands: a finger on the vehicle's stick, taps on the chair's buttons, a finger on
// the car's speed-up button; no key is pressed. On a pad (AutopilotHands::Pad) AutopilotPadHands
// plays them on a virtual gamepad. Its keys are game keys, past the player's key map.
//
// A frame system: each frame, before the scene's components update, it reads where things are
// and holds or lets go of its keys. Switched off, or with no vehicle to ride, it holds no key.
// Main thread only.

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/AutopilotHands.h"
#include "app/AutopilotPadHands.h"
#include "app/AutopilotTouchHands.h"
#include "app/FoundOnce.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/Math.h"

namespace crash {

class BicycleBody;
class Cannon;
class CarController;
class ChairController;
class GearSlicer;
class Hinge;
class Level;
class Mine;
class MotorBike;
class RigidBody;
class SceneObject;
class World;

class Autopilot : public FrameSystem {
 public:
  /// What of a vehicle can be hit, metres either side of its middle and ahead and behind it, how
  /// fast it can move across the road, metres per second, the room it keeps from hazards, and
  /// the cost a metre of a lane away from the last one planned (a slow-steering vehicle keeps to
  /// the side it chose of a hazard in the middle rather than swapping sides each frame).
  struct Build {
    float HalfWidth, HalfLength, SideSpeed, Clearance, Keep;
  };

  /// Among the frame systems: before the framework's update (so the forms see the keys it
  /// presses in the same frame) and the scene components.
  static constexpr int kFrameOrder = -1100;

  explicit Autopilot(World& world);

  bool IsOn() const { return m_On; }
  AutopilotHands Playing() const { return m_Playing; }
  /// Off lets go of every key and finger it holds; `hands`: what it plays its keys on.
  void SetOn(bool on, AutopilotHands hands = AutopilotHands::Keys);

  void EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) override;
  /// Logs where the vehicle was hit and the nearest hazard to it, to tell what hit it.
  void ReportHit();

 private:
  /// The course ahead, flattened onto the ground: the route points and the point reached.
  struct Course {
    std::vector<Vec3> Points;
    std::size_t Segment = 0;   // the segment the vehicle was last on
    const Level* Of = nullptr;
    FoundOnce<Mine> Mines;
    FoundOnce<GearSlicer> Blades;
    FoundOnce<Cannon> Cannons;
    FoundOnce<Hinge> Hinges;  // the swinging weights among them count as hazards
  };
  /// Where the vehicle is on the course: along the route (metres from its start) and to the
  /// right of it (metres).
  struct Place {
    float Along = 0;
    float Right = 0;
  };
  struct Hazard {
    float Along, Right;
    float HalfWidth, HalfLength;  // across and along the course, metres
  };
  /// Where to head for, and whether to go carefully (hazards or a bend just ahead).
  struct Plan {
    Vec3 Target;
    bool Careful = false;
    bool Crowded = false;  // many hazards just ahead: slower still
    Vec3 Ahead, Right;    // the course's directions where the vehicle is, flat
    float OffLane = 0;    // metres the lane lies to the right of the vehicle
    float Along = 0;      // metres along the course the vehicle is
  };

  /// One frame of riding: chooses the keys to hold.
  void Drive(float scaledDeltaSeconds);
  void RideBicycle(BicycleBody& bike);
  void RideMotorBike(MotorBike& bike, RigidBody& body);
  void DriveCar(CarController& car, RigidBody& body);
  void FlyChair(ChairController& chair, RigidBody& body);
  /// The target check point is within `within` metres ahead and far below the chair's height,
  /// over ground.
  bool HighBeforeTarget(Vec3 position, const RigidBody& body, float within);
  /// Within the range of one of the level's cannons.
  bool InCannonRange(Vec3 position) const;
  /// The ground drops away along `ahead` a little way on: a gap to jump.
  bool GapAhead(Vec3 position, Vec3 ahead, const RigidBody& body) const;
  /// Metres from `position` down to the ground (past the vehicle's own body); 50: nothing below;
  /// 0 when what lies below is not ground.
  float HeightOverGround(Vec3 position, const RigidBody& body) const;
  /// The point to head for: `lookahead` metres on along the route, shifted sideways around the
  /// hazards ahead by enough for something `halfWidth` metres either side of its middle.
  /// The lane is planned for a vehicle of `build` doing `speed`; `steerAhead`: metres on at
  /// which Plan::OffLane is taken.
  Plan Aim(Vec3 position, float lookahead, const Build& build, float speed, float steerAhead);
  bool FollowCourse();
  /// The body of the vehicle being ridden, or null.
  SceneObject* Vehicle() const;
  /// Searches from `segment` up to `reach` segments on, and moves it to the one found.
  Place Locate(Vec3 position, std::size_t& segment, std::size_t reach) const;
  Vec3 PointAt(float along) const;
  Vec3 RightAt(float along) const;
  /// The lane to be in a metre, two metres ... on: the right of the route line there.
  std::vector<float> PlanLanes(const Place& place, const std::vector<Hazard>& hazards, const Build& build,
                               float shiftPerMetre) const;
  /// The live mines, gears, blades and cannon balls ahead of a vehicle doing `speed`.
  std::vector<Hazard> HazardsAhead(const Place& place, float speed);
  /// Holds the pointer down on the car's speed-up button (true) or lets it go.
  void HoldSpeedUp(bool down);
  /// Holds `key` down (true) or lets it go.
  void Hold(const std::string& key, bool down);
  void LetGo();
  /// The smoothed axis the vehicle's controls see now (the keys', or the stick under the finger).
  float Axis(const char* axis) const;
  /// Presses `key` when the input layer's smoothed `axis` is short of `wanted`, its opposite
  /// when past it, neither when within `band`.
  void Steer(const char* axis, const char* lower, const char* higher, float wanted, float band);
  /// True, once, when the vehicle, at `along` metres along the course, has not got on for a while.
  bool Stuck(float along, float dt);
  /// A line in the log now and then: where on the course the vehicle is.
  void Report(const Place& place, Vec3 position);

  World& m_World;
  bool m_On = true;
  AutopilotHands m_Playing = AutopilotHands::Keys;
  AutopilotTouchHands m_Hands;
  AutopilotPadHands m_PadHands;
  std::unordered_set<std::string> m_Held;
  Course m_Course;
  float m_Lane = 0;
  float m_StuckSeconds = 0;
  float m_StuckAlong = 0;
  /// Game time until which the car holds the speed-up button after being stuck.
  double m_BoostUntil = 0;
  bool m_BoostHeld = false;
  double m_NextReport = 0;
};

}  // namespace crash
