#include "vehicles/RegisterVehicleComponents.h"

#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/kits/VehicleKitComponents.h"
#include "vehicles/BikeController.h"
#include "vehicles/FlyChair.h"
#include "vehicles/LongTouchButton.h"
#include "vehicles/MotorBike.h"
#include "vehicles/MyBike.h"
#include "vehicles/MyBikeOver.h"
#include "vehicles/MyCar.h"
#include "vehicles/MyMotorBike.h"
#include "vehicles/Player.h"
#include "vehicles/SoundRideABike.h"
#include "vehicles/controlHub.h"
#include "vehicles/pedalControls.h"

namespace crash {
namespace {

Node* NodeOf(SceneObject* object) { return object ? &object->GetNode() : nullptr; }

void RegisterPedalControls(ComponentRegistry& registry) {
  registry.Register<pedalControls>("pedalControls")
      .Property<SceneObject*>("animator",
                              [](pedalControls& p, SceneObject* const& o) { p.animator = o ? o->GetComponent<Animator>() : nullptr; })
      .Field("pedalLeft", &pedalControls::pedalLeft)
      .Field("pedalRight", &pedalControls::pedalRight)
      .Property<SceneObject*>("CoM", [](pedalControls& p, SceneObject* const& o) { p.CoM = NodeOf(o); })
      .Property<SceneObject*>("veloMan", [](pedalControls& p, SceneObject* const& o) { p.veloMan = NodeOf(o); })
      .Property<SceneObject*>("stuntBike", [](pedalControls& p, SceneObject* const& o) { p.stuntBike = NodeOf(o); });
}

}  // namespace

void RegisterVehicleComponents() {
  RegisterVehicleKitComponents();
  ComponentRegistry& registry = ComponentRegistry::Instance();
  auto hub = registry.Register<controlHub>("controlHub");
  ControlHubFields(hub);
  RegisterPedalControls(registry);
  registry.Register<SoundRideABike>("SoundRideABike");
  registry.Register<MotorBike>("MotorBike")
      .Field("FrontWheel", &MotorBike::FrontWheel)
      .Field("BackWheel", &MotorBike::BackWheel)
      .Field("Fire", &MotorBike::Fire)
      .Field("Speed", &MotorBike::Speed);
  registry.Register<LongTouchButton>("LongTouchButton");
  registry.Register<MyBikeOver>("MyBikeOver");
  registry.Register<BikeController>("BikeController").Field("speed", &BikeController::speed);

  EntityLogicRegistry& logics = EntityLogicRegistry::Instance();
  logics.Of<MyBike>();
  logics.Of<MyCar>();
  logics.Of<MyMotorBike>();
  logics.Of<FlyChair>();
  logics.Of<Player>();
}

}  // namespace crash
