#pragma once
// A bicycle reduced to what its game controls touch, built in code: the controls on
// "gameScenario", a body tagged "Player" (no gravity, so it stays put), the crank with its
// pedalControls and pedals, the centre-of-mass marker and a rider with the game's Animator
// controller. Fixed steps run one per frame, so a frame is 0.02 s of game time.

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/kits/BicycleRider.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/VehicleWorld.h"
#include "vehicles/controlHub.h"
#include "vehicles/pedalControls.h"

namespace crash::test {

class BicycleRig : public VehicleWorld {
 protected:
  BicycleRig() {
    hub = world().CreateObject("gameScenario").AddComponent<controlHub>();
    bike = &world().CreateObject("Bike");
    bike->SetTag("Player");
    body = bike->AddComponent<RigidBody>();
    body->SetMass(250);
    body->SetUseGravity(false);
    bike->AddComponent<BoxCollider>()->SetSize({0.3f, 0.9f, 1.3f});
    marker = &world().CreateObject("CoM", bike);
    marker->GetNode().SetLocalPosition({0, 0.3f, 0});
    rider = &world().CreateObject("Rider", bike);
    animator = rider->AddComponent<Animator>();
    animator->SetController(AnimationAssets::Find(world())->Controller("Rider"));
    riderAnimation = rider->AddComponent<BicycleRider>();
    crank = &world().CreateObject("Crank", bike);
    crank->GetNode().SetLocalPosition({0, -0.04f, -0.05f});
    pedalLeft = &world().CreateObject("PedalLeft", crank);
    pedalLeft->GetNode().SetLocalPosition({-0.12f, 0.17f, 0});
    pedalRight = &world().CreateObject("PedalRight", crank);
    pedalRight->GetNode().SetLocalPosition({0.12f, -0.17f, 0});
    pedals = crank->AddComponent<pedalControls>();
    pedals->animator = animator;
    pedals->pedalLeft = pedalLeft;
    pedals->pedalRight = pedalRight;
    pedals->CoM = &marker->GetNode();
    pedals->veloMan = &rider->GetNode();
    pedals->stuntBike = &bike->GetNode();
  }

  /// The crank's turn about its X axis since it was made, degrees.
  float CrankDegrees() const { return Angle(crank->GetNode().LocalRotation(), Quat::Identity()); }

  controlHub* hub = nullptr;
  SceneObject* bike = nullptr;
  RigidBody* body = nullptr;
  SceneObject* marker = nullptr;
  SceneObject* rider = nullptr;
  Animator* animator = nullptr;
  BicycleRider* riderAnimation = nullptr;
  SceneObject* crank = nullptr;
  SceneObject* pedalLeft = nullptr;
  SceneObject* pedalRight = nullptr;
  pedalControls* pedals = nullptr;
};

}  // namespace crash::test
