#pragma once
// The blade that cuts the rider in two when a ride is lost. On every EventBulletAttack it turns
// to a random angle about the world Z axis, has the rider ("Person") baked into a static copy
// ("Target", by GenerateSaticMesh), moves to the middle of that copy (the mean of its vertices,
// so the plane crosses the body wherever the hit happens) and cuts it there, across its own up
// direction, with the mesh slicer: the upper half ("Upper_Hull", tagged "Upper") flies towards
// +X, the lower half ("Lower_Hull") towards -X, the blood effect plays at the cut and the log
// says "Slicer: cut <rider> into Upper_Hull and Lower_Hull". A copy the plane misses is left
// to fall. Objects below the blade (the blood, the crash camera's stand) move with it.
//
// Listens while active and enabled (subscribing again after a reactivation).

#include "platform/engine/Component.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"
#include "platform/kits/SlicedHull.h"
#include "platform/render/Material.h"

namespace crash {

class SceneObject;
struct Mesh;

class Slicer : public Component {
 public:
  /// Names of the halves, which the forms look up.
  static constexpr const char* kUpperHullName = SlicedHull::kUpperName;
  static constexpr const char* kLowerHullName = SlicedHull::kLowerName;
  /// The push that throws each half away: newtons over one step, and its radius in metres.
  static constexpr float kHullPush = 1000;
  static constexpr float kHullPushRadius = 10;

  /// The look of the cut faces.
  Material matCross{{0.62f, 0.05f, 0.05f, 1}, 0.1f};
  /// The rider found at the last cut. Not owned.
  SceneObject* source = nullptr;
  /// The static copy being cut. Not owned.
  SceneObject* CutGO = nullptr;
  /// The blood effect, activated at a cut. Not owned.
  SceneObject* Blood = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void OnAttack(EventSender sender, const GameEventArgs& e);

 private:
  /// World position of the mean of the copy's vertices.
  static Vec3 MiddleOf(const SceneObject& copy, const Mesh& mesh);
  /// Gives a half its rigid body, pushed away from the point one metre along `pushFrom`, and
  /// then its convex collider.
  static void ThrowHull(SceneObject& hull, Vec3 pushFrom);
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
