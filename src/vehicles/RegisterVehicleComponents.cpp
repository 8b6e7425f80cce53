/*
 * Ties the names used in scene and template data to C++ types, so that loaded data can name
 * vehicle components and fill their fields. RegisterVehicleComponents is the entry point: it
 * registers the kits' components, then the vehicles' own in the ComponentRegistry, and last the
 * entity logics in the EntityLogicRegistry. Members that take the data's value as it is are bound
 * with Field; those that need a conversion, such as an object to its Node, go through a Property
 * setter. The helpers hold the longer registrations.
 */
#include "vehicles/RegisterVehicleComponents.h"

#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/kits/VehicleWheel.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/kits/VehicleKitComponents.h"
#include "vehicles/BikeController.h"
#include "vehicles/CarController.h"
#include "vehicles/ChairController.h"
#include "vehicles/ChairRocket.h"
#include "vehicles/FlyChair.h"
#include "vehicles/FlyChairPerson.h"
#include "vehicles/JoystickController.h"
#include "vehicles/LongTouchButton.h"
#include "vehicles/MotorBike.h"
#include "vehicles/MyBike.h"
#include "vehicles/MyBikeOver.h"
#include "vehicles/MyCar.h"
#include "vehicles/MyMotorBike.h"
#include "vehicles/Player.h"
#include "vehicles/SoundRideABike.h"
#include "vehicles/controlHub.h"
#include "vehicles/downSpeed.h"
#include "vehicles/upSpeed.h"
#include "vehicles/pedalControls.h"

namespace crash {
namespace {

// Null passes through, so an object reference left unset in the data gives a null Node instead of
// a crash.
Node* NodeOf(SceneObject* object) { return object ? &object->GetNode() : nullptr; }

// The data names scene objects, but animator wants the object's Animator and CoM, veloMan and
// stuntBike want its Node, hence the setters; pedalLeft and pedalRight are bound directly.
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

/// The car's wheel list in scene data: "wheels" the wheel objects, "steer" and "power" a 0 or 1
/// for each, in the same order; the lists may come in any order and fill the entries by index.
CarController::_Wheel& WheelEntry(CarController& car, std::size_t index) {
  // The list only grows, so a shorter list that arrives later leaves the other entries alone. If
  // "steer" comes first with two flags, two entries are made; "wheels" with four objects then
  // extends them to four and the two flags stay.
  if (car.wheels.size() <= index) car.wheels.resize(index + 1);
  // A later call may resize the list and move its entries, so callers write through the reference
  // at once and do not keep it.
  return car.wheels[index];
}

void RegisterCarController(ComponentRegistry& registry) {
  registry.Register<CarController>("CarController")
      .Property<std::vector<SceneObject*>>("wheels",
                                           [](CarController& car, const std::vector<SceneObject*>& objects) {
                                             // A null object still takes up its index, with a null
                                             // wc; skipping it would shift the wheels after it
                                             // against their steer and power flags.
                                             for (std::size_t i = 0; i < objects.size(); ++i)
                                               WheelEntry(car, i).wc =
                                                   objects[i] ? objects[i]->GetComponent<VehicleWheel>() : nullptr;
                                           })
      .Property<std::vector<float>>("steer",
                                    [](CarController& car, const std::vector<float>& flags) {
                                      // Any value other than 0 switches the flag on; wheels past
                                      // the end of this list keep the flag they have.
                                      for (std::size_t i = 0; i < flags.size(); ++i) WheelEntry(car, i).steer = flags[i] != 0;
                                    })
      .Property<std::vector<float>>("power",
                                    [](CarController& car, const std::vector<float>& flags) {
                                      // Matched by index like steer: {0, 0, 1, 1} gives power to
                                      // the entries 2 and 3 only.
                                      for (std::size_t i = 0; i < flags.size(); ++i) WheelEntry(car, i).power = flags[i] != 0;
                                    })
      .Field("maxSteeringAngle", &CarController::maxSteeringAngle)
      .Field("minSteeringAngle", &CarController::minSteeringAngle)
      .Field("maxMotorTorque", &CarController::maxMotorTorque)
      .Field("maxBrakeTorque", &CarController::maxBrakeTorque)
      .Field("antiRollBarForce", &CarController::antiRollBarForce)
      .Field("CarFire", &CarController::CarFire);
}

void RegisterChair(ComponentRegistry& registry) {
  registry.Register<ChairController>("ChairController").Field("FIre", &ChairController::FIre);
  registry.Register<ChairRocket>("ChairRocket")
      .Field("cruise", &ChairRocket::cruise)
      .Field("pitchThrust", &ChairRocket::pitchThrust)
      .Field("sideThrust", &ChairRocket::sideThrust)
      .Field("drag", &ChairRocket::drag);
  // Its anim is not offered to the data, because the rider's OnAttack sets it.
  registry.Register<FlyChairPerson>("FlyChairPerson");
}

}  // namespace

void RegisterVehicleComponents() {
  RegisterVehicleKitComponents();
  ComponentRegistry& registry = ComponentRegistry::Instance();
  auto hub = registry.Register<controlHub>("controlHub");
  // Adds the record's fields to the registration just made, which is why the result of Register is
  // kept in a variable.
  ControlHubFields(hub);
  RegisterPedalControls(registry);
  registry.Register<SoundRideABike>("SoundRideABike");
  // The three object fields may be left out of a template: MotorBike tests the wheels and the
  // flame for null before using them.
  registry.Register<MotorBike>("MotorBike")
      .Field("FrontWheel", &MotorBike::FrontWheel)
      .Field("BackWheel", &MotorBike::BackWheel)
      .Field("Fire", &MotorBike::Fire)
      .Field("Speed", &MotorBike::Speed);
  RegisterCarController(registry);
  // No field for direction, since FixedUpdate overwrites it every physics step.
  registry.Register<JoystickController>("JoystickController");
  registry.Register<upSpeed>("upSpeed");
  registry.Register<downSpeed>("downSpeed");
  RegisterChair(registry);
  registry.Register<LongTouchButton>("LongTouchButton");
  registry.Register<MyBikeOver>("MyBikeOver");
  registry.Register<BikeController>("BikeController").Field("speed", &BikeController::speed);

  // Entity logics live in a table of their own, listed by type with no fields. A new kind of
  // vehicle entity needs a line here besides the registration of its components above.
  EntityLogicRegistry& logics = EntityLogicRegistry::Instance();
  logics.Of<MyBike>();
  logics.Of<MyCar>();
  logics.Of<MyMotorBike>();
  logics.Of<FlyChair>();
  logics.Of<Player>();
}

}  // namespace crash
