#pragma once
// How a ParticleEmitter emits and how its particles live, and the ready-made looks the game uses.
// Times in seconds of scaled game time, distances in metres, angles in degrees, colours in
// display values (alpha 0 is invisible).

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace crash {

/// Where new particles start and which way they fly, in the emitter's local space.
enum class ParticleShape {
  Point,   // at the origin, in every direction
  Sphere,  // anywhere inside ShapeRadius, flying outwards
  Cone,    // from a disc of ShapeRadius, within ConeAngle of local +Y (up out of the object)
};

struct ParticleSettings {
  /// Particles a second while playing.
  float Rate = 10;
  /// Particles at once when Play is called, and again every BurstInterval while playing (0: once).
  int Burst = 0;
  float BurstInterval = 0;
  /// Each burst goes off at a random point within this distance of the emitter (fireworks).
  float BurstSpread = 0;
  /// How long Play emits; 0 emits until Stop.
  float Duration = 0;
  /// Seconds a particle lives; each one lives between (1 − LifetimeJitter) and 1 times that.
  float Lifetime = 1;
  float LifetimeJitter = 0.3f;
  /// Metres a second at birth, along the shape's direction; each one between (1 − SpeedJitter) and 1 times that.
  float StartSpeed = 2;
  float SpeedJitter = 0.3f;
  /// Width of a particle at birth and at death, metres; in between it changes linearly.
  float StartSize = 0.3f;
  float EndSize = 0.1f;
  /// Each particle is born with a random mix of these two (one mix per burst with ColorPerBurst);
  /// over its life its colour goes linearly from that to that times EndColor.
  Color StartColor{1, 1, 1, 1};
  Color StartColorAlt{1, 1, 1, 1};
  bool ColorPerBurst = false;
  Color EndColor{1, 1, 1, 0};
  /// Times the world's gravity (9.81 m/s² down); negative rises like flame.
  float GravityScale = 0;
  /// Share of the velocity lost per second (air drag), 0 to a few.
  float Drag = 0;
  ParticleShape Shape = ParticleShape::Cone;
  float ShapeRadius = 0.1f;
  float ConeAngle = 20;
  /// Light adds up (fire, sparks) instead of covering what is behind (blood, smoke).
  bool Additive = true;
  /// Play whenever the object becomes active (and enabled); else only when Play is called.
  bool PlayOnEnable = true;
  /// At most this many particles alive; emitting more waits until some die.
  int MaxParticles = 500;

  /// The motorbike flame and the chair rocket: a steady stream of rising, fading flame.
  static ParticleSettings Fire();
  /// A mine blast: one bright burst flying out in every direction, falling back.
  static ParticleSettings Explosion();
  /// The celebration on a win: coloured bursts high up, one after another, drifting down.
  static ParticleSettings Fireworks();
  /// The blade's cut: dark red drops thrown out and falling.
  static ParticleSettings Blood();
  /// The preset called `name` (Fire, Explosion, Fireworks, Blood), or nothing.
  static std::optional<ParticleSettings> Preset(std::string_view name);
  static constexpr const char* kPresetNames = "Fire, Explosion, Fireworks or Blood";
};

}  // namespace crash
