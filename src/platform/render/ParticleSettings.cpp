/*
 * Builds four ready-made particle looks and finds one by name. A look starts from the defaults of
 * a fresh ParticleSettings and then overrides fields, so changing a default in the struct also
 * changes the looks that leave that field alone. The caller gets its own copy to adjust.
 */
#include "platform/render/ParticleSettings.h"

namespace crash {

// Duration stays 0, so it burns until Stop. At 60 a second and at most 0.7 s of life, about 42
// particles are alive at once, well under MaxParticles.
ParticleSettings ParticleSettings::Fire() {
  ParticleSettings s;
  s.Rate = 60;
  s.Lifetime = 0.7f;
  s.StartSpeed = 1.6f;
  s.StartSize = 0.45f;
  s.EndSize = 0.12f;
  s.StartColor = {1.0f, 0.78f, 0.25f, 0.9f};
  s.StartColorAlt = {1.0f, 0.52f, 0.10f, 0.9f};
  s.EndColor = {0.9f, 0.15f, 0.02f, 0};
  s.GravityScale = -0.35f;
  s.Drag = 1.2f;
  s.Shape = ParticleShape::Cone;
  s.ShapeRadius = 0.15f;
  s.ConeAngle = 15;
  return s;
}

ParticleSettings ParticleSettings::Explosion() {
  ParticleSettings s;
  s.Rate = 0;
  s.Burst = 120;
  s.Duration = 0.1f;
  s.Lifetime = 1.1f;
  s.LifetimeJitter = 0.5f;
  s.StartSpeed = 9;
  s.SpeedJitter = 0.7f;
  s.StartSize = 0.9f;
  s.EndSize = 0.25f;
  s.StartColor = {1.0f, 0.92f, 0.55f, 1};
  s.StartColorAlt = {1.0f, 0.45f, 0.08f, 1};
  s.EndColor = {0.35f, 0.12f, 0.05f, 0};
  s.GravityScale = 0.6f;
  s.Drag = 2.2f;
  s.Shape = ParticleShape::Sphere;
  s.ShapeRadius = 0.3f;
  s.PlayOnEnable = true;
  return s;
}

// Bursts are due at 0, 0.55, 1.1 s and so on, eight within the 4 s. Particles live up to 1.6 s, so
// three bursts can overlap: 270 particles, within the 900 allowed.
ParticleSettings ParticleSettings::Fireworks() {
  ParticleSettings s;
  s.Rate = 0;
  s.Burst = 90;
  s.BurstInterval = 0.55f;
  s.Duration = 4;
  s.Lifetime = 1.6f;
  s.LifetimeJitter = 0.25f;
  s.StartSpeed = 7;
  s.SpeedJitter = 0.15f;
  s.StartSize = 0.35f;
  s.EndSize = 0.15f;
  s.StartColor = {1.0f, 0.25f, 0.3f, 1};
  s.StartColorAlt = {0.3f, 0.7f, 1.0f, 1};
  s.ColorPerBurst = true;
  s.EndColor = {1, 0.9f, 0.6f, 0};
  s.GravityScale = 0.35f;
  s.Drag = 1.1f;
  s.Shape = ParticleShape::Sphere;
  s.ShapeRadius = 0.1f;
  s.BurstSpread = 6;
  s.MaxParticles = 900;
  return s;
}

// Blended, because adding dark red to what is behind would only brighten it.
ParticleSettings ParticleSettings::Blood() {
  ParticleSettings s;
  s.Rate = 0;
  s.Burst = 60;
  s.Duration = 0.1f;
  s.Lifetime = 1.0f;
  s.StartSpeed = 3.5f;
  s.SpeedJitter = 0.6f;
  s.StartSize = 0.12f;
  s.EndSize = 0.07f;
  s.StartColor = {0.62f, 0.03f, 0.03f, 1};
  s.StartColorAlt = {0.42f, 0.0f, 0.02f, 1};
  s.EndColor = {0.5f, 0.02f, 0.02f, 0.6f};
  s.GravityScale = 1;
  s.Drag = 0.3f;
  s.Shape = ParticleShape::Cone;
  s.ShapeRadius = 0.1f;
  s.ConeAngle = 60;
  s.Additive = false;
  return s;
}

// The match is exact: "fire" gives nullopt. A new preset needs a line here and its name in
// kPresetNames.
std::optional<ParticleSettings> ParticleSettings::Preset(std::string_view name) {
  if (name == "Fire") return Fire();
  if (name == "Explosion") return Explosion();
  if (name == "Fireworks") return Fireworks();
  if (name == "Blood") return Blood();
  return std::nullopt;
}

}  // namespace crash
