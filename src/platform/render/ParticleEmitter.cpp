/*
 * Ages, moves and gives birth to particles along one path: Update hands the scaled delta to
 * Simulate, which advances the living, drops the dead and then, while playing, emits what the rate
 * and the burst timer owe. Play resets the timers Simulate counts with, while Stop clears only the
 * playing flag, so living particles carry on. Both kinds of emission end in Emit, which applies
 * the quality share and the MaxParticles cap. The random draws share one generator, so adding or
 * reordering a draw changes the particles that follow.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/RenderQuality.h"

namespace crash {
namespace {

constexpr float kGravity = 9.81f;

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

void ParticleEmitter::Awake() {
  // Seeded from the object, so every run shows the same particles.
  m_Random.seed(static_cast<std::uint32_t>(Object().Id()) * 2654435761u + 12345u);
}

void ParticleEmitter::OnEnable() {
  if (Settings.PlayOnEnable) Play();
}

void ParticleEmitter::Play() {
  m_Playing = true;
  m_Elapsed = 0;
  m_RateCarry = 0;
  m_NextBurst = Settings.BurstInterval;
  if (Settings.Burst > 0) EmitBurst();
}

void ParticleEmitter::Stop() { m_Playing = false; }

void ParticleEmitter::PlayEffect(SceneObject& effect) {
  const bool wasActive = effect.ActiveSelf();
  effect.SetActive(true);
  if (!wasActive) return;  // activation has played the emitters that play on enable
  for (ParticleEmitter* emitter : effect.GetComponentsInChildren<ParticleEmitter>()) {
    // Leftover particles would otherwise count against MaxParticles and cut the new burst short.
    emitter->Clear();
    emitter->Play();
  }
}

void ParticleEmitter::Update() { Simulate(GetWorld().GetTime().DeltaTime()); }

float ParticleEmitter::Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_Random); }

Vec3 ParticleEmitter::RandomDirection() {
  const float z = Uniform(-1, 1), angle = Uniform(0, 2 * kPi);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), z, r * std::sin(angle)};
}

void ParticleEmitter::EmitBurst() {
  // The cube root spreads burst centres evenly through the ball's volume: a draw of 0.125 lands at
  // half of BurstSpread, which encloses an eighth of the volume.
  const Vec3 center = GetNode().Position() + RandomDirection() * (Settings.BurstSpread * std::cbrt(Uniform(0, 1)));
  m_BurstTint = Mix(Settings.StartColor, Settings.StartColorAlt, Uniform(0, 1));
  Emit(Settings.Burst, center);
}

int ParticleEmitter::QualityShareOf(int count) {
  // The share is the same whichever rasteriser draws.
  const float share = RenderQuality::Current(false).ParticleShare;
  if (share >= 1) return count;
  // Whole particles: the fraction left over is emitted that often, so small bursts still show.
  const float scaled = static_cast<float>(count) * share;
  // For 5 particles at a share of 0.5, scaled is 2.5: two are certain and a third comes half the
  // time.
  const int whole = static_cast<int>(scaled);
  return whole + (Uniform(0, 1) < scaled - static_cast<float>(whole) ? 1 : 0);
}

void ParticleEmitter::Emit(int count, Vec3 origin) {
  const ParticleSettings& s = Settings;
  count = QualityShareOf(count);
  const Quat rotation = GetNode().Rotation();
  const float coneCos = std::cos(std::clamp(s.ConeAngle, 0.0f, 180.0f) * kDeg2Rad);
  // Particles beyond the cap are dropped, not owed: the caller has already taken them off
  // m_RateCarry.
  for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < s.MaxParticles; ++i) {
    Vec3 offset, direction;
    switch (s.Shape) {
      case ParticleShape::Point: direction = RandomDirection(); break;
      case ParticleShape::Sphere:
        direction = RandomDirection();
        offset = direction * (s.ShapeRadius * std::cbrt(Uniform(0, 1)));
        break;
      case ParticleShape::Cone: {
        // Uniform over the cap of directions within the angle of +Y, from a disc across it.
        const float y = Uniform(coneCos, 1), angle = Uniform(0, 2 * kPi);
        const float r = std::sqrt(std::max(0.0f, 1 - y * y));
        direction = rotation * Vec3{r * std::cos(angle), y, r * std::sin(angle)};
        // A square root here, since this is a disc and not a ball: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float d = s.ShapeRadius * std::sqrt(Uniform(0, 1)), a = Uniform(0, 2 * kPi);
        offset = rotation * Vec3{d * std::cos(a), 0, d * std::sin(a)};
        break;
      }
    }
    Particle p;
    p.Position = origin + offset;
    // Jitter only slows: a SpeedJitter of 0.3 gives 70 to 100 % of StartSpeed.
    p.Velocity = direction * (s.StartSpeed * Uniform(1 - s.SpeedJitter, 1));
    p.Tint = s.ColorPerBurst ? m_BurstTint : Mix(s.StartColor, s.StartColorAlt, Uniform(0, 1));
    // The floor keeps the lifetime above zero, because SizeOf and ColorOf divide by it.
    p.Lifetime = std::max(1e-3f, s.Lifetime * Uniform(1 - s.LifetimeJitter, 1));
    m_Particles.push_back(p);
  }
}

void ParticleEmitter::Simulate(float seconds) {
  if (seconds <= 0) return;
  const ParticleSettings& s = Settings;
  // Age and move the living ones first, so the newly born start where they are emitted.
  const Vec3 gravity{0, -kGravity * s.GravityScale, 0};
  // Exponential decay makes the damping independent of the step length: two half steps multiply to
  // the same factor as one whole step.
  const float keep = std::exp(-s.Drag * seconds);
  for (Particle& p : m_Particles) {
    p.Age += seconds;
    p.Velocity = (p.Velocity + gravity * seconds) * keep;
    p.Position += p.Velocity * seconds;
  }
  // Removing the dead before emitting frees their places under MaxParticles for this step's
  // births.
  std::erase_if(m_Particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
  if (!m_Playing) return;

  // Emission runs up to the end of Duration, even when this step goes past it.
  const float before = m_Elapsed;
  m_Elapsed += seconds;
  // With a Duration of 1, a step from 0.9 to 1.2 emits for only 0.1 seconds.
  const float until = s.Duration > 0 ? std::min(m_Elapsed, s.Duration) : m_Elapsed;
  // The carry keeps slow rates exact over short steps: at 50 a second and 0.03 seconds a step, 1.5
  // are owed, so one is emitted and 0.5 waits; the next step then owes 2.
  m_RateCarry += s.Rate * std::max(0.0f, until - before);
  const int due = static_cast<int>(m_RateCarry);
  m_RateCarry -= static_cast<float>(due);
  if (due > 0) Emit(due, GetNode().Position());
  // A long step can owe several bursts: with an interval of 0.5, a first step of 1.2 seconds fires
  // those due at 0.5 and 1.0. Play has already fired the one at 0. Without the interval check, a
  // zero interval would loop forever.
  while (s.Burst > 0 && s.BurstInterval > 0 && m_NextBurst <= until) {
    EmitBurst();
    m_NextBurst += s.BurstInterval;
  }
  if (s.Duration > 0 && m_Elapsed >= s.Duration) m_Playing = false;
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  return Lerp(Settings.StartSize, Settings.EndSize, std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f));
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  // EndColor is a multiplier reached from white, so a newborn shows its pure tint; with an end
  // alpha of 0, half the lifetime leaves half the alpha.
  const Color over = Mix(Color{1, 1, 1, 1}, Settings.EndColor, std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f));
  return {p.Tint.r * over.r, p.Tint.g * over.g, p.Tint.b * over.b, p.Tint.a * over.a};
}

}  // namespace crash
