#pragma once
// Registers what the vehicles' templates and the game scene name: the vehicle kits' component
// types, the game's vehicle components with their file fields, and the entity logic types the
// EntityService shows by name ("MyBike", "MyCar", "MyMotorBike", "FlyChair", "Player").
//   controlHub        the fields of the bicycle control record
//   pedalControls     animator, pedalLeft, pedalRight, CoM, veloMan, stuntBike (object paths)
//   SoundRideABike    (no fields)
//   MotorBike         FrontWheel, BackWheel, Fire (object paths), Speed
//   LongTouchButton   (no fields)
//   MyBikeOver        (no fields)
//   BikeController    speed
// Start-up calls it once; calling it again starts the tables afresh.

namespace crash {

void RegisterVehicleComponents();

}  // namespace crash
