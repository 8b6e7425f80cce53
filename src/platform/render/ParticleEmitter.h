#pragma once
// Fire, explosions, fireworks and blood: a component that emits small camera-facing particles,
// simulated on the CPU in world space on scaled game time (slow motion slows them, a time scale
// of 0 freezes them) and drawn by the renderer after the surfaces. Settings (ParticleSettings)
// say how; the ready-made looks are ParticleSettings::Fire() and friends, or "preset" in files.
//
// Play starts emitting (a burst at once when the settings have one); Stop ends the emission and
// lets the particles alive live out their time. With PlayOnEnable the emitter plays each time its
// object becomes active, so a template can show the effect by activating the object.
// Particles are drawn only while the object is active and the component enabled. The emitter's
// own random sequence decides the particles, so they never change the game's random draws.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/ParticleSettings.h"

namespace crash {

class SceneObject;

struct Particle {
  Vec3 Position;  // world, metres
  Vec3 Velocity;  // metres a second
  Color Tint;     // the birth colour
  float Age = 0;
  float Lifetime = 1;
};

class ParticleEmitter : public Component {
 public:
  ParticleEmitter() = default;
  explicit ParticleEmitter(ParticleSettings settings) : Settings(settings) {}

  ParticleSettings Settings;

  void Play();
  void Stop();
  /// Shows an effect object: activates it and plays every emitter on it and below it from the
  /// start, so an effect that was shown before (and is still active, or was moved since it was
  /// activated) plays again, here.
  static void PlayEffect(SceneObject& effect);
  /// Emitting: Play was called and neither Stop nor the end of Duration came since.
  bool IsPlaying() const { return m_Playing; }
  /// Particles alive.
  std::size_t ParticleCount() const { return m_Particles.size(); }
  const std::vector<Particle>& Particles() const { return m_Particles; }
  /// Removes every particle at once (Stop keeps the living ones).
  void Clear() { m_Particles.clear(); }

  /// Advances the emitter by `seconds` of game time (Update calls it with the scaled delta).
  void Simulate(float seconds);
  /// A particle's size and colour now, from its age.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Emit(int count, Vec3 origin);
  /// `count` cut to the quality level's share of particles.
  int QualityShareOf(int count);
  void EmitBurst();
  float Uniform(float lo, float hi);
  Vec3 RandomDirection();

  std::vector<Particle> m_Particles;
  std::mt19937 m_Random;
  bool m_Playing = false;
  float m_Elapsed = 0;       // since Play
  float m_RateCarry = 0;     // fraction of a particle owed by the rate
  float m_NextBurst = 0;     // elapsed time of the next repeated burst
  Color m_BurstTint;         // the birth colour of the burst being emitted (ColorPerBurst)
};

}  // namespace crash
